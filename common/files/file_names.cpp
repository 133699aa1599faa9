#include "common/files/file_names.h"

#include "common/errors/exceptions.h"
#include "common/text/utf8.h"

#include <cstddef>

namespace common {
namespace {

constexpr int kInvalidFilename = 3;

} // namespace

// A name is passed to the system whole or not at all: a NUL would cut it.
void CheckFileName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos ||
        Utf8Length(name) > static_cast<std::size_t>(kMaxFileNameLength))
        throw EInOutError(kInvalidFilename);
}

} // namespace common
