// Saving a finished picture or report: the bytes go into a new file beside
// the target, which takes the target's name only when they are all written
// and on disk. A failure raises EInOutError with the file layer's message
// (os_error.h) and leaves no half-written file under the name; a file that
// was there stays as it was.
#pragma once

#include <string>
#include <string_view>

namespace cogcalc {

void SaveFileBytes(const std::string& fileName, std::string_view bytes);

} // namespace cogcalc
