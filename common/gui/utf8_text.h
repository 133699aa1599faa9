// UTF-8 text of the Qt-free code as a QString, for the windows. Bytes that
// are no valid UTF-8 become U+FFFD, as QString::fromUtf8 makes them.
#pragma once

#include <QString>

#include <string_view>

namespace common {

inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace common
