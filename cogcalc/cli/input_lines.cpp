/*
 * Reads the input line by line and turns every failure it meets into an InputError that names the
 * file. Next, ReadOn and the line limit all go through AtEnd and Read, so the bounds and the
 * checks of the first line hold however a caller moves on. The functions that fail do not return.
 */
#include "cogcalc/cli/input_lines.h"

#include "cogcalc/cli/message_text.h"
#include "cogcalc/core/coordinate_reader.h"
#include "common/errors/exceptions.h"
#include "common/text/windows1250.h"

namespace cogcalc {

namespace {

std::string Shown(const std::string& path) {
    return path == "-" ? "(standardní vstup)" : OneLine(path);
}

// Runs while the members are being initialised, so it builds its own message, in the same form as
// Fail.
common::TextFile Open(const std::string& path) {
    try {
        return path == "-" ? common::TextFile::OpenStandardInput()
                           : common::TextFile::OpenForReading(path);
    } catch (const common::EInOutError& e) {
        throw InputError(Shown(path) + ": " + InOutFailureText(e, path));
    }
}

// The byte-order marks as the file layer decodes their bytes.
const std::string& Utf8Mark() {
    static const std::string mark = common::Windows1250ToUtf8("\xEF\xBB\xBF");
    return mark;
}

bool IsUtf16(const std::string& firstLine) {
    static const std::string little = common::Windows1250ToUtf8("\xFF\xFE");
    static const std::string big = common::Windows1250ToUtf8("\xFE\xFF");
    // A text in UTF-16 that starts with a letter of ASCII has a NUL byte in
    // its first two.
    const bool nul = firstLine.find('\0') < 2;
    return nul || firstLine.starts_with(little) || firstLine.starts_with(big);
}

} // namespace

InputLines::InputLines(const std::string& path)
    : path_(path), shown_(Shown(path)), file_(Open(path)) {}

bool InputLines::AtEnd() {
    try {
        return file_.Eof();
    } catch (const common::EInOutError& e) {
        Fail(e);
    }
}

bool InputLines::Next() {
    // At the end the current line and its number stay as they were.
    if (AtEnd())
        return false;
    Read();
    return true;
}

void InputLines::ReadOn() {
    Read();
}

void InputLines::Read() {
    // The limit applies only while there is more to read; ReadOn may still go past it at the end
    // of the file.
    if (number_ == kMaxInputLines && !AtEnd())
        Fail("Soubor má víc než " + CountOf(kMaxInputLines, kLines) + ".");
    // Raised before the read, so that a line that is too long is reported under its own number.
    ++number_;
    std::optional<std::string> line;
    try {
        line = file_.ReadLine(kMaxCoordinateLineBytes);
    } catch (const common::EInOutError& e) {
        Fail(e);
    }
    if (!line)
        FailAtLine(number_,
                   "Řádek je delší než " + std::to_string(kMaxCoordinateLineBytes) + " znaků.");
    line_ = std::move(*line);
    if (number_ == 1) {
        if (IsUtf16(line_))
            Fail("Soubor je v kódování UTF-16; čte se jen UTF-8, ASCII nebo Windows-1250.");
        // The mark is compared and erased in its decoded form, so its length is taken from that
        // text and not from the three bytes in the file.
        if (line_.starts_with(Utf8Mark()))
            line_.erase(0, Utf8Mark().size());
    }
}

void InputLines::FailAtLine(long long number, const std::string& what) const {
    throw InputError(shown_ + ":" + std::to_string(number) + ": " + what);
}

void InputLines::Fail(const std::string& what) const {
    throw InputError(shown_ + ": " + what);
}

void InputLines::Fail(const common::EInOutError& failure) const {
    Fail(InOutFailureText(failure, path_));
}

} // namespace cogcalc
