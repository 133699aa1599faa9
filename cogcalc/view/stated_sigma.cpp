/*
 * Turns typed text into a positive number or nothing: end blanks are cut, the decimal mark is
 * taken from the text itself, and the shared parser reads the rest. The throwing function holds
 * the whole rule; the other wraps it and hands the refusal back as a string.
 */
#include "cogcalc/view/stated_sigma.h"

#include "cogcalc/view/quoted_text.h"
#include "common/errors/exceptions.h"
#include "common/numbers/parse_decimal.h"

#include <cmath>
#include <string>

namespace cogcalc {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<double> ParseStatedSigma(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    const bool comma = trimmed.find(',') != std::string_view::npos;
    const bool point = trimmed.find('.') != std::string_view::npos;
    double value = 0;
    bool valid = !(comma && point);
    if (valid) {
        try {
            // A text with neither mark, such as 5, is read with the point.
            value = common::ParseDecimal(trimmed, comma ? "," : ".");
        } catch (const common::Exception&) {
            // The parser's own message is dropped, so this refusal ends in the throw below.
            valid = false;
        }
    }
    if (!valid || !std::isfinite(value) || !(value > 0))
        throw SigmaError(std::string(kSigmaRule) + ", ne " + QuotedText(text) + ".");
    return value;
}

std::optional<double> StatedSigmaOrNone(std::string_view text, std::string& failure) {
    failure.clear();
    try {
        return ParseStatedSigma(text);
    } catch (const SigmaError& e) {
        failure = e.what();
    }
    return std::nullopt;
}

} // namespace cogcalc
