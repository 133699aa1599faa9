/*
 * Splits one line into fields and classifies each as a number, a number out of range or no number.
 * SeparatorOf picks the separator from a line, and ReadTableLine applies it and records counts,
 * values and the first failing positions, leaving it to the caller to refuse the line. A comma is
 * a decimal mark unless it separates fields, and reading, detection and WindowText all follow that
 * rule.
 */
#include "cogcalc/cli/table_line.h"

#include "common/errors/exceptions.h"
#include "common/numbers/parse_decimal.h"

namespace cogcalc {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool CommaIsDecimalMark(FieldSeparator separator) {
    return separator != FieldSeparator::Comma;
}

enum class FieldKind { Number, OutOfRange, NoNumber };

// Sets value only when it returns Number. Words such as "nan" or "inf" are refused by their first
// character, while a lone "-" gets as far as ParseDecimal.
FieldKind ReadField(std::string_view field, FieldSeparator separator, double& value) {
    const bool comma = CommaIsDecimalMark(separator);
    // Most fields that are no number fail at their first character; they
    // are told apart without the cost of a failure.
    if (field.empty())
        return FieldKind::NoNumber;
    const char first = field.front();
    const bool mayBeNumber = (first >= '0' && first <= '9') || first == '+' || first == '-' ||
                             first == '.' || (comma && first == ',');
    if (!mayBeNumber)
        return FieldKind::NoNumber;
    // Declared outside the block because field becomes a view of it and must stay valid until
    // ParseDecimal has run.
    std::string marked;
    if (comma && field.find(',') != std::string_view::npos) {
        marked = field;
        for (char& c : marked)
            if (c == ',')
                c = '.';
        field = marked;
    }
    try {
        value = common::ParseDecimal(field, ".");
        return FieldKind::Number;
    } catch (const common::EConvertError&) {
        return FieldKind::NoNumber;
    } catch (const common::EOverflow&) {
        return FieldKind::OutOfRange;
    }
}

// Calls take(field) for each field of the line, in order.
template <typename Take>
void ForEachField(std::string_view line, FieldSeparator separator, Take take) {
    if (separator == FieldSeparator::Blanks) {
        std::size_t i = 0;
        for (;;) {
            // Skipping the whole run first means that blanks at either end or doubled between
            // words never yield an empty field, unlike the marks below.
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i == line.size())
                return;
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]))
                ++i;
            take(line.substr(start, i - start));
        }
    }
    const char mark = separator == FieldSeparator::Semicolon ? ';' : ',';
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(mark, start);
        // Without a further mark, end - start is larger than what is left and substr stops at the
        // end of the line. "1;;3" gives "1", "" and "3", and a closing mark gives a last empty
        // field.
        take(Trim(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

} // namespace

// Trimming comes first, so an indented "#" starts a comment too.
bool IsCommentOrBlank(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.front() == '#';
}

FieldSeparator SeparatorOf(std::string_view line) {
    if (line.find(';') != std::string_view::npos)
        return FieldSeparator::Semicolon;
    // Commas are taken as decimal marks until one word speaks against it. "1,5 2 3" keeps Blanks,
    // as does a line without commas; "1,5,2" is no number once its commas become points, so it
    // gives Comma.
    bool decimalCommas = true;
    ForEachField(line, FieldSeparator::Blanks, [&](std::string_view word) {
        const std::size_t comma = word.find(',');
        if (comma == std::string_view::npos)
            return;
        double value = 0;
        const auto digit = [&](std::size_t i) {
            return i < word.size() && word[i] >= '0' && word[i] <= '9';
        };
        // Digits are required on both sides, so the comma in "1, 2" or "1 ,2" is a separator.
        decimalCommas = decimalCommas && comma > 0 && digit(comma - 1) && digit(comma + 1) &&
                        ReadField(word, FieldSeparator::Blanks, value) == FieldKind::Number;
    });
    return decimalCommas ? FieldSeparator::Blanks : FieldSeparator::Comma;
}

TableLine ReadTableLine(std::string_view line, FieldSeparator separator) {
    TableLine read;
    ForEachField(line, separator, [&](std::string_view field) {
        const int number = ++read.fields;
        double value = 0;
        const FieldKind kind = ReadField(field, separator, value);
        // Fields past the sixth are still counted and classified, but the arrays have no room for
        // them.
        if (number <= kFieldsPerSuspension) {
            read.texts[std::size_t(number - 1)] = field;
            if (kind == FieldKind::Number)
                read.values[std::size_t(number - 1)] = value;
        }
        // Out of range counts as a number, so numbers can exceed the count of values stored.
        if (kind != FieldKind::NoNumber)
            ++read.numbers;
        // Only the first failure is kept; positions start at 1, which leaves 0 to mean none.
        if (kind == FieldKind::NoNumber && read.noNumber == 0) {
            read.noNumber = number;
            read.noNumberText = field;
        }
        if (kind == FieldKind::OutOfRange && read.outOfRange == 0)
            read.outOfRange = number;
    });
    return read;
}

std::string WindowText(std::string_view field, FieldSeparator separator,
                       std::string_view decimalSeparator) {
    std::string text;
    text.reserve(field.size());
    for (char c : field) {
        // With "," as decimalSeparator, "1.5" becomes "1,5" and "1,5" stays. Other characters pass
        // unchanged, so text that is no number is kept as written.
        if (c == '.' || (c == ',' && CommaIsDecimalMark(separator)))
            text += decimalSeparator;
        else
            text += c;
    }
    return text;
}

} // namespace cogcalc
