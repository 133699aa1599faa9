/*
 * Builds message parts that stay on one line whatever bytes they quote. AppendOneLine walks the
 * text one UTF-8 sequence at a time, copying printable ones and escaping controls and stray bytes;
 * OneLine runs it without a real limit, while Excerpt and Quoted cut at the fixed length.
 * InOutFailureText turns an error code into a sentence, looking at the path only when access was
 * denied.
 */
#include "cogcalc/cli/message_text.h"

#include "common/errors/error_display.h"
#include "common/text/utf8.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace cogcalc {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kNotOpen = 9; // EBADF, passed on as its own code
constexpr int kDiskFull = 101;

// The length of the UTF-8 sequence at the start of text, 0 for none.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned min = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms and 80 to BF are continuation bytes, so none of
    // them may lead a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    unsigned code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!common::IsUtf8Continuation(text[i]))
            return 0;
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A code below min was written with more bytes than it needs, as E0 80 80 for 0. Returning 0
    // makes the caller escape the lead byte alone and try again at the next byte.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

std::string Escape(unsigned code) {
    switch (code) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\0':
        return "\\0";
    default:
        break;
    }
    // Codes come from single bytes, so the escape is four characters and its terminator fits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", code);
    return hex;
}

// Appends the one-line form of at most maxCharacters characters of text;
// returns whether all of it fitted.
bool AppendOneLine(std::string& out, std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested before the character is counted, so a text of exactly maxCharacters still fits
        // and gets no ellipsis. An escape counts as one character, though it prints as up to four.
        if (characters == maxCharacters)
            return false;
        ++characters;
        const std::size_t length = SequenceLength(text);
        if (length == 0) {
            out += Escape(static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        const bool c0 = lead < 0x20 || lead == 0x7F;
        // U+0080 to U+009F are C2 80 to C2 9F.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (c0)
            out += Escape(lead);
        else if (c1)
            out += Escape(static_cast<unsigned char>(text[1]));
        else
            out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return true;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    const int status = path == "-" ? ::fstat(STDIN_FILENO, &st) : ::stat(path.c_str(), &st);
    // A path that cannot be examined, the empty one included, is reported as no folder.
    return status == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each character takes at least one byte, so the byte count is a limit that never cuts.
    AppendOneLine(out, text, text.size());
    return out;
}

std::string Excerpt(std::string_view text) {
    std::string out;
    if (!AppendOneLine(out, text, kQuotedCharacters))
        out += "…";
    return out;
}

std::string Quoted(std::string_view text) {
    return "'" + Excerpt(text) + "'";
}

std::string CountOf(long long count, const CzechNoun& noun) {
    const char* form = count == 1 ? noun.one : count >= 2 && count <= 4 ? noun.few : noun.many;
    return std::to_string(count) + " " + form;
}

std::string InOutFailureText(const common::EInOutError& failure, const std::string& path) {
    const int code = failure.code();
    // The file layer's own messages (a FIFO nobody writes, a time-out, a line
    // over the bound) are Czech already.
    if (failure.message() != common::EInOutError::messageFor(code))
        return OneLine(common::MessageForDisplay(failure.message()));
    switch (code) {
    case kFileNotFound:
        return "Soubor neexistuje.";
    case kInvalidFilename:
        return "Neplatné jméno souboru, nebo složka na jeho cestě neexistuje.";
    case kTooManyOpenFiles:
        return "Příliš mnoho otevřených souborů.";
    case kAccessDenied:
        return IsFolder(path) ? "Je to složka, ne soubor." : "Přístup odepřen.";
    case kNotOpen:
        return "Soubor není otevřen.";
    case kDiskFull:
        return "Disk je plný.";
    default:
        return "Chyba vstupu/výstupu " + std::to_string(code) + ".";
    }
}

} // namespace cogcalc
