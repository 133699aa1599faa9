// File names that Windows gives to devices rather than to files: a reserved
// device name in any folder, with any extension and trailing spaces or dots
// ("CON", "nul.txt", "C:\data\COM1 .dat", "lpt9"), and any name in the device
// namespace ("\\.\pipe\x", "\\?\GLOBALROOT\..."). Opening one would talk to a
// console, a port or a pipe, which may wait for ever, so the programs refuse
// such names before they open anything. Portable, so tested everywhere.
#pragma once

#include <string_view>

namespace common {

// false for "", "CONSOLE", "COM0", "COM10", "my.con", "\\server\share\x".
bool NamesWindowsDevice(std::string_view name);

} // namespace common
