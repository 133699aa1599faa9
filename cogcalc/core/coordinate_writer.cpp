/*
 * Turns a snapshot's suspension lines into the lines of a coordinate file. CoordinateText formats
 * each value, has InFieldSyntax rewrite it and ReadsBack parse it again, and tries more digits
 * while another double comes back. WriteCoordinateFile makes all lines before it opens the file,
 * so a failure in making them leaves the file untouched.
 */
#include "cogcalc/core/coordinate_writer.h"

#include "common/errors/exceptions.h"
#include "common/files/text_file.h"
#include "common/numbers/parse_decimal.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace cogcalc {
namespace {

// The digits of to_chars in common::ParseDecimal's syntax: "1.5e-07" -> "1.5E-7".
std::string InFieldSyntax(std::string_view digits, std::string_view separator) {
    std::string text;
    std::size_t i = 0;
    for (; i < digits.size() && digits[i] != 'e'; ++i) {
        if (digits[i] == '.')
            text += separator;
        else
            text += digits[i];
    }
    if (i == digits.size())
        return text;
    text += 'E';
    ++i;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        if (digits[i] == '-')
            text += '-';
        ++i;
    }
    // Drops the exponent's leading zeros but keeps its last digit: "07" becomes "7", "00" becomes
    // "0".
    while (i + 1 < digits.size() && digits[i] == '0')
        ++i;
    text.append(digits.substr(i));
    return text;
}

bool ReadsBack(const std::string& text, double value, std::string_view separator) {
    try {
        const double read = common::ParseDecimal(text, separator);
        // Compares bits, not values, so that 0.0 and -0.0 count as different and the sign of a
        // zero is kept.
        return std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
    } catch (const common::Exception&) {
        return false;
    }
}

} // namespace

std::string CoordinateText(double value, std::string_view separator) {
    char digits[64];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::string text = InFieldSyntax({digits, std::size_t(written.ptr - digits)}, separator);
    // common::ParseDecimal rounds twice (to extended, then to double), so now and then
    // the shortest digits read as the neighbouring double: take more digits.
    for (int precision = 15; !ReadsBack(text, value, separator) && precision <= 25; ++precision) {
        // Precision counts digits after the point, so the tries run from 16 to 26 significant
        // digits. The longest result, with a sign and an exponent such as e-308, takes 33 of the
        // 64 characters. If no try reads back, the last text stands.
        written = std::to_chars(digits, digits + sizeof digits, value,
                                std::chars_format::scientific, precision);
        text = InFieldSyntax({digits, std::size_t(written.ptr - digits)}, separator);
    }
    return text;
}

std::vector<std::string> CoordinateFileLines(const MeasurementSnapshot& snapshot,
                                             std::string_view separator) {
    std::vector<std::string> lines;
    int record = 0;
    for (const SuspensionLine& line : snapshot.Lines())
        for (const Point* p : {&line.A, &line.B}) {
            // The running number fills the label line, which the reader skips; A before B is the
            // order in which it assigns the records.
            lines.push_back(std::to_string(++record));
            lines.push_back(CoordinateText(p->x.value(), separator));
            lines.push_back(CoordinateText(p->y.value(), separator));
            lines.push_back(CoordinateText(p->z.value(), separator));
        }
    return lines;
}

void WriteCoordinateFile(const std::string& fileName, const MeasurementSnapshot& snapshot,
                         std::string_view separator) {
    const std::vector<std::string> lines = CoordinateFileLines(snapshot, separator);
    common::TextFile file = common::TextFile::CreateReplacing(fileName);
    for (const std::string& line : lines)
        file.WriteLine(line);
    file.Close();
}

} // namespace cogcalc
