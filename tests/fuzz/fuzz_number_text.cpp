// ParseDecimal, FormatGeneral and RoundThousandths on any text.
//
// Input: the first byte picks the separator ("." or ","), the rest is the text.
// Properties:
//   - a text either gives a double or fails with EConvertError quoting it
//     whole, or with EOverflow; nothing else escapes;
//   - a parsed value, formatted, parses again to a value that formats the
//     same, and within 15 significant digits of the first;
//   - RoundThousandths fails (EInvalidOp) exactly beyond 2^63 thousandths; its
//     result lies within half a thousandth, shows at most three decimals, and
//     rounds to itself while the thousandths are exact in a double.
#include "common/errors/exceptions.h"
#include "common/numbers/format_general.h"
#include "common/numbers/parse_decimal.h"
#include "common/numbers/round_thousandths.h"
#include "tests/fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckRounding(double value, std::string_view separator) {
    double rounded;
    try {
        rounded = common::RoundThousandths(value);
    } catch (const common::EInvalidOp&) {
        FUZZ_CHECK(std::fabs(value) > 9.2e15, "value %.17g", value);
        return;
    }
    FUZZ_CHECK(std::fabs(value) < 9.3e15, "value %.17g", value);
    FUZZ_CHECK(std::fabs(rounded - value) <= 0.0005 + std::fabs(value) * 1e-15,
               "value %.17g rounded %.17g", value, rounded);
    const std::string shown = common::FormatGeneral(rounded, separator);
    const std::size_t mark = shown.find(separator);
    if (mark != std::string::npos && shown.find('E') == std::string::npos)
        FUZZ_CHECK(shown.size() - mark - separator.size() <= 3, "%s", shown.c_str());
    if (std::fabs(value) < 1e12)
        FUZZ_CHECK(common::RoundThousandths(rounded) == rounded, "value %.17g", value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view separator = (data[0] & 1) != 0 ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    double value;
    try {
        value = common::ParseDecimal(text, separator);
    } catch (const common::EConvertError& failure) {
        FUZZ_CHECK(failure.message() ==
                   "'" + std::string(text) + "' is not a valid floating point value");
        return 0;
    } catch (const common::EOverflow&) {
        return 0;
    }
    FUZZ_CHECK(std::isfinite(value));

    const std::string shown = common::FormatGeneral(value, separator);
    const double again = common::ParseDecimal(shown, separator); // must not fail
    FUZZ_CHECK(common::FormatGeneral(again, separator) == shown, "%s", shown.c_str());
    if (std::fabs(value) > 1e-290) // below, subnormals keep fewer digits
        FUZZ_CHECK(std::fabs(again - value) <= std::fabs(value) * 1e-14, "%s", shown.c_str());

    CheckRounding(value, separator);
    return 0;
}
