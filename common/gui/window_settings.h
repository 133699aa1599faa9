// The QSettings through which the windows keep what they keep between runs.
//
// The files that QSettings(organization, application) reads (the
// program's and the organization's, the user's and the system's) are read
// only when each is absent or a regular file of at most kMaxSettingsBytes.
// Otherwise (a FIFO, a folder, a device, a file grown huge) the window opens
// with its defaults: the settings it gets are held in memory for the life
// of the object, nothing is read, and nothing is written over that file.
// So a settings file can neither stop a window from opening nor take its
// time and memory. A FIFO or folder is told by its type, without opening it.
#pragma once

#include <QSettings>
#include <QString>

#include <cstdint>

namespace common {

inline constexpr std::int64_t kMaxSettingsBytes = std::int64_t{1024} * 1024;

QSettings WindowSettings(const QString& organization, const QString& application);

} // namespace common
