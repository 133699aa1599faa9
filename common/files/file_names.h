// The names a file may have here, checked the same way by every reader and
// writer of files (the coordinate file, the log, the work file, the picture).
#pragma once

#include <string>

namespace common {

inline constexpr int kMaxFileNameLength = 259;

// Raises 3 "Invalid filename" for a name no file may have here: empty,
// holding a NUL, or over kMaxFileNameLength characters (never cut short).
void CheckFileName(const std::string& name);

} // namespace common
