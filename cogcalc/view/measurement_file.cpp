#include "cogcalc/view/measurement_file.h"

#include "cogcalc/core/coordinate_reader.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/text_file.h"
#include "common/text/utf8.h"
#include "common/text/windows1250.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace cogcalc {
namespace {

// Two points per suspension: five slots give 10 records of 1 + 3 lines, the 40 of
// kMeasurementRecordLines. The three constants must change together, or the marker leaves the line
// where the reader looks for it.
constexpr int kRecords = 2 * kSuspensionSlots;
constexpr int kCoordinatesPerPoint = 3;

// The description's keys, in the file's order, with their fields.
struct DescriptionKey {
    // The member pointer lets the writer and the parser walk one table, so a field added here is
    // both saved and loaded.
    const char* key;
    std::string MeasurementDescription::*field;
};
// The order matters only for writing; the parser looks each key up by name. Renaming a key makes
// its value in files already saved count as an unknown key, which is dropped silently.
constexpr DescriptionKey kDescriptionKeys[] = {
    {"objekt", &MeasurementDescription::object},
    {"zakazka", &MeasurementDescription::order},
    {"zakaznik", &MeasurementDescription::customer},
    {"protokol", &MeasurementDescription::reportNumber},
    {"datum", &MeasurementDescription::measuredOn},
    {"meril", &MeasurementDescription::measuredBy},
    {"pristroj", &MeasurementDescription::instrument},
    {"system", &MeasurementDescription::frame},
    {"teplota", &MeasurementDescription::temperature},
    {"poznamka", &MeasurementDescription::note},
};

// One code point of UTF-8 at i, and where the next begins; a malformed
// byte stands for itself.
std::pair<std::uint32_t, std::size_t> CodePoint(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte give the length: 110 two bytes, 1110 three, 11110 four. A
    // continuation byte standing first matches none of them and counts as one.
    const int length = byte < 0x80       ? 1
                       : byte >> 5 == 6  ? 2
                       : byte >> 4 == 14 ? 3
                       : byte >> 3 == 30 ? 4
                                         : 1;
    // A sequence cut off by the end of the text is not read past it; its first byte is taken
    // alone.
    if (length == 1 || i + std::size_t(length) > text.size())
        return {byte, i + 1};
    // The shifted mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for
    // three, 0x07 for four.
    std::uint32_t point = byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
        // Only the first byte is consumed here, so the scan resumes at the byte that broke the
        // sequence and a valid character there is not lost.
        if (!common::IsUtf8Continuation(char(next)))
            return {byte, i + 1};
        // Each continuation byte adds six bits: σ is CF 83, so 0x0F shifted by six, plus 0x03,
        // gives 0x3C3.
        point = point << 6 | (next & 0x3F);
    }
    return {point, i + std::size_t(length)};
}

// The inverse of CodePoint for well-formed text: 0x3C3 becomes CF 83. The caller keeps the point
// at or below 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& text, std::uint32_t point) {
    if (point < 0x80) {
        text += char(point);
    } else if (point < 0x800) {
        text += char(0xC0 | point >> 6);
        text += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += char(0xE0 | point >> 12);
        text += char(0x80 | (point >> 6 & 0x3F));
        text += char(0x80 | (point & 0x3F));
    } else {
        text += char(0xF0 | point >> 18);
        text += char(0x80 | (point >> 12 & 0x3F));
        text += char(0x80 | (point >> 6 & 0x3F));
        text += char(0x80 | (point & 0x3F));
    }
}

// A value as the section writes it: what Windows-1250 holds as it is, the
// rest as \uXXXX (\UXXXXXX beyond the first plane).
std::string Escaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size();) {
        const auto [point, next] = CodePoint(value, i);
        const std::string_view character = value.substr(i, next - i);
        const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
        if (!control && point != '\\' &&
            (point == '?' || common::Utf8ToWindows1250(character) != "?")) {
            text += character;
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, point < 0x10000 ? "\\u%04X" : "\\U%06X",
                          unsigned(point));
            text += escape;
        }
        i = next;
    }
    return text;
}

std::optional<std::uint32_t> Hex(std::string_view digits) {
    std::uint32_t point = 0;
    // from_chars stops at the first character that is no hex digit, hence the test that it reached
    // the end: "00G1" is refused, not read as 0. Digits of either case are accepted.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), point, 16);
    if (error != std::errc() || end != digits.data() + digits.size() || point > 0x10FFFF)
        return std::nullopt;
    return point;
}

// An escape that is none stays as it stands.
std::string Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size();) {
        // compare cuts the range at the end of the text, so a lone backslash in last place matches
        // neither form.
        const bool small = value.compare(i, 2, "\\u") == 0;
        const bool large = value.compare(i, 2, "\\U") == 0;
        const std::size_t digits = small ? 4 : large ? 6 : 0;
        if (digits > 0 && i + 2 + digits <= value.size()) {
            if (const auto point = Hex(value.substr(i + 2, digits))) {
                AppendUtf8(text, *point);
                // Reading goes on behind the whole escape, so a backslash that was just decoded
                // cannot begin another one.
                i += 2 + digits;
                continue;
            }
        }
        text += value[i++];
    }
    return text;
}

std::string UsedText(const MeasurementSection& section) {
    std::string text;
    for (int k = 1; k <= std::min(section.count, kSuspensionSlots); ++k)
        if (section.used[std::size_t(k - 1)])
            text += (text.empty() ? "" : " ") + std::to_string(k);
    return text;
}

// The line is counted in the whole file, not in the section. Since this never returns, callers use
// the values they have just checked without a further branch.
[[noreturn]] void Refuse(int line, const std::string& what) {
    throw MeasurementFileError("Soubor měření, řádek " + std::to_string(line) + ": " + what);
}

// Cuts by characters, not bytes, and marks the cut, so that a section line of thousands of bytes
// does not fill the message.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    return "„" +
           (common::Utf8Length(text) > kShown ? common::Utf8Prefix(text, kShown) + "…"
                                              : std::string(text)) +
           "“";
}

// "1 2 4", or with commas; every number a line of the count, each once.
std::array<bool, kSuspensionSlots> UsedLines(std::string_view text, int count, int line) {
    std::array<bool, kSuspensionSlots> used{};
    int given = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == ',') {
            ++i;
            continue;
        }
        int number = 0;
        const auto [end, error] =
            std::from_chars(text.data() + i, text.data() + text.size(), number);
        const std::size_t next = std::size_t(end - text.data());
        // The range is tested before the number serves as an index. With count 5, "12" is refused
        // as one number too large, "1-2" because its second number reads as -2, and "2 2" as a
        // repetition.
        if (error != std::errc() || next == i || number < 1 || number > count ||
            used[std::size_t(number - 1)])
            Refuse(line, "přímky v použití " + Quoted(text) + " nejsou různá čísla přímek 1 až " +
                             std::to_string(count) + ".");
        used[std::size_t(number - 1)] = true;
        ++given;
        i = next;
    }
    // An empty value ends here with 0 given and is refused, unlike a missing key, for which the
    // parser puts every line in use.
    if (given < 2)
        Refuse(line, "analýza potřebuje alespoň dvě přímky v použití, soubor jich udává " +
                         std::to_string(given) + ".");
    return used;
}

} // namespace

std::vector<std::string> MeasurementFileLines(const SavedMeasurement& m) {
    std::vector<std::string> lines;
    for (int record = 0; record < kRecords; ++record) {
        lines.push_back(std::to_string(record + 1));
        for (int axis = 0; axis < kCoordinatesPerPoint; ++axis)
            lines.push_back(m.texts[std::size_t(record * kCoordinatesPerPoint + axis)]);
    }
    const MeasurementSection& s = m.section;
    lines.emplace_back(kMeasurementMarker);
    lines.push_back("pocet=" + std::to_string(s.count));
    lines.push_back("sigma=" + Escaped(s.sigma));
    lines.push_back("jednotka=" + Escaped(s.unit));
    lines.push_back("primky=" + UsedText(s));
    for (const DescriptionKey& key : kDescriptionKeys)
        lines.push_back(std::string(key.key) + "=" + Escaped(s.description.*key.field));
    return lines;
}

void WriteMeasurementFile(const std::string& fileName, const SavedMeasurement& measurement) {
    const std::vector<std::string> lines = MeasurementFileLines(measurement);
    // The coordinate texts are written unescaped, so these characters would shift or end the lines
    // behind them. The section's values need no such check, as Escaped turns control characters
    // into plain text.
    for (int i = 0; i < kCoordinateFieldCount; ++i)
        if (measurement.texts[std::size_t(i)].find_first_of("\r\n\x1A") != std::string::npos)
            throw MeasurementFileError("Pole Edit" + std::to_string(CoordinateFieldEditNumber(i)) +
                                       " obsahuje konec řádku; měření nelze uložit.");
    // Measured after conversion, since the limit is in bytes of the file. Escapes lengthen a text:
    // 1000 characters beyond the first plane take 8000 bytes, which still fits with the key.
    for (std::size_t n = kMeasurementRecordLines; n < lines.size(); ++n)
        if (common::Utf8ToWindows1250(lines[n]).size() > kMaxSectionLineBytes)
            throw MeasurementFileError(
                "Řádek " + std::to_string(n + 1) + " souboru měření by byl delší než " +
                std::to_string(kMaxSectionLineBytes) + " znaků; zkraťte popis měření.");
    // Opened only after both checks have passed, so a refused measurement leaves an existing file
    // as it was.
    common::TextFile file = common::TextFile::CreateReplacing(fileName);
    for (const std::string& line : lines)
        file.WriteLine(line);
    file.Close();
}

// Collects all pairs first and interprets them afterwards, so the keys may come in any order.
MeasurementSection ParseMeasurementSection(const std::vector<std::string>& lines, int first) {
    MeasurementSection section;
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int line = first + int(n);
        const std::string& text = lines[n];
        if (text.find_first_not_of(' ') == std::string::npos)
            continue;
        // Splits at the first "=", so "poznamka=a=b" has the value "a=b". The key is not trimmed:
        // with a space in front, "pocet" counts as an unknown key.
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos)
            Refuse(line, Quoted(text) + " není dvojice klíč=hodnota.");
        std::string key = text.substr(0, equals);
        // Applies to unknown keys too, although their values are never used.
        for (const auto& [seen, value] : values)
            if (seen == key)
                Refuse(line, "klíč " + Quoted(key) + " je uveden podruhé.");
        values.emplace_back(std::move(key), Unescaped(text.substr(equals + 1)));
    }
    auto lineOf = [&](std::string_view key) {
        for (std::size_t n = 0; n < lines.size(); ++n)
            if (lines[n].starts_with(std::string(key) + "="))
                return first + int(n);
        return first;
    };
    // Null means that the key is missing, which differs from an empty value. The pointers stay
    // valid because values no longer grows from here on.
    auto find = [&](std::string_view key) -> const std::string* {
        for (const auto& [seen, value] : values)
            if (seen == key)
                return &value;
        return nullptr;
    };
    // The count comes first because the lines in use are checked against it.
    const std::string* count = find("pocet");
    if (!count)
        Refuse(first, "chybí počet zavěšení (pocet=).");
    int n = 0;
    // The whole value must be the number: "3 " and "+3" are refused, as is one too large for int.
    const auto [end, error] = std::from_chars(count->data(), count->data() + count->size(), n);
    if (error != std::errc() || end != count->data() + count->size() || n < 2 ||
        n > kSuspensionSlots)
        Refuse(lineOf("pocet"), "počet zavěšení " + Quoted(*count) + " není 2 až 5.");
    section.count = n;
    if (const std::string* sigma = find("sigma")) {
        try {
            // Called only for its check; the parsed number is dropped and the text is kept as
            // typed.
            ParseStatedSigma(*sigma);
        } catch (const SigmaError& refused) {
            const std::string message = refused.what();
            Refuse(lineOf("sigma"), message.ends_with('.') ? message : message + ".");
        }
        section.sigma = *sigma;
    }
    if (const std::string* unit = find("jednotka"))
        section.unit = *unit;
    if (const std::string* used = find("primky")) {
        section.used = UsedLines(*used, n, lineOf("primky"));
    } else {
        // Only the first n flags are set; those above the count stay false.
        for (int k = 0; k < n; ++k)
            section.used[std::size_t(k)] = true;
    }
    for (const DescriptionKey& key : kDescriptionKeys)
        if (const std::string* value = find(key.key))
            section.description.*key.field = *value;
    return section;
}

OpenedMeasurement ReadMeasurementFile(const std::string& fileName) {
    common::TextFile file = common::TextFile::OpenForReading(fileName);
    OpenedMeasurement opened;
    for (int line = 1; line <= kMeasurementRecordLines; ++line) {
        std::optional<std::string> text = file.ReadLine(kMaxCoordinateLineBytes);
        if (!text)
            throw common::EInOutError(common::InOutErrorCode(EFBIG),
                                      "Řádek " + std::to_string(line) +
                                          " souboru souřadnic je delší než " +
                                          std::to_string(kMaxCoordinateLineBytes) + " znaků.");
        opened.recordLines.push_back(std::move(*text));
    }
    // The values together as the reader bounds them, so that the load that
    // follows cannot stop part-way.
    std::size_t characters = 0;
    for (int line = 1; line <= kMeasurementRecordLines; ++line) {
        // Every fourth line from the first (1, 5, up to 37) holds a point's number and does not
        // count towards the limit.
        if (line % (1 + kCoordinatesPerPoint) == 1)
            continue; // the point's number
        characters += common::Utf8Length(opened.recordLines[std::size_t(line - 1)]);
        if (characters > kMaxCoordinateTextCharacters)
            throw common::EInOutError(common::InOutErrorCode(EFBIG),
                                      "Souřadnice v souboru mají do řádku " + std::to_string(line) +
                                          " dohromady víc než " +
                                          std::to_string(kMaxCoordinateTextCharacters) + " znaků.");
    }
    // A file that ends with the records has no section and is returned as a plain one.
    if (file.Eof())
        return opened;
    const std::optional<std::string> marker = file.ReadLine(kMaxSectionLineBytes);
    if (!marker || *marker != kMeasurementMarker)
        return opened; // a plain coordinate file with more lines, which the reader ignores
    std::vector<std::string> lines;
    while (!file.Eof()) {
        const int line = kMeasurementRecordLines + 2 + int(lines.size());
        if (lines.size() == kMaxSectionLines)
            Refuse(line, "oddíl měření má víc než " + std::to_string(kMaxSectionLines) + " řádků.");
        std::optional<std::string> text = file.ReadLine(kMaxSectionLineBytes);
        if (!text)
            Refuse(line, "řádek je delší než " + std::to_string(kMaxSectionLineBytes) + " znaků.");
        lines.push_back(std::move(*text));
    }
    file.Close();
    opened.section = ParseMeasurementSection(lines, kMeasurementRecordLines + 2);
    return opened;
}

} // namespace cogcalc
