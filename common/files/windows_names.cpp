/*
 * Device namespace prefixes are decided first; any other name is reduced to its last component's
 * bare base in capitals and compared with the reserved names.
 */
#include "common/files/windows_names.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace common {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

bool NamesWindowsDevice(std::string_view name) {
    if (name.size() >= 4 && IsSeparator(name[0]) && IsSeparator(name[1]) &&
        (name[2] == '.' || name[2] == '?') && IsSeparator(name[3]))
        return true;
    // A colon ends the folder part too, so "C:nul" leaves "nul".
    const std::size_t sep = name.find_last_of("/\\:");
    std::string base(sep == std::string_view::npos ? name : name.substr(sep + 1));
    // "COM1 .dat" is cut to "COM1 " here, and the loop below then drops the space.
    base = base.substr(0, base.find('.'));
    while (!base.empty() && (base.back() == ' ' || base.back() == '.'))
        base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    static constexpr std::string_view kDevices[] = {"CON", "PRN",    "AUX",
                                                    "NUL", "CONIN$", "CONOUT$"};
    if (std::find(std::begin(kDevices), std::end(kDevices), base) != std::end(kDevices))
        return true;
    // The length test keeps base[3] in range and turns away "COM10".
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

} // namespace common
