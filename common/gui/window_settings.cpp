#include "common/gui/window_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace common {
namespace {

// The folder that QSettings keeps a scope's files in, as the program has
// set it (QSettings::setPath) or Qt's default: learned from the name of a
// file of an organization that has none, which reads nothing.
QString SettingsFolder(QSettings::Scope scope) {
    const QSettings probe(QSettings::NativeFormat, scope,
                          QStringLiteral("mechcalc-settings-folder-probe"),
                          QStringLiteral("probe"));
    return QFileInfo(QFileInfo(probe.fileName()).path()).path();
}

bool MayBeRead(const QString& fileName) {
    const QFileInfo file(fileName); // follows a link, as QSettings would
    return !file.exists() || (file.isFile() && file.size() <= kMaxSettingsBytes);
}

bool AllMayBeRead(const QString& organization, const QString& application) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QDir folder(SettingsFolder(scope));
        const QStringList files = {folder.filePath(organization + '/' + application + ".conf"),
                                   folder.filePath(organization + ".conf")};
        for (const QString& file : files)
            if (!MayBeRead(file))
                return false;
    }
    return true;
}

} // namespace

QSettings WindowSettings(const QString& organization, const QString& application) {
    if (AllMayBeRead(organization, application))
        return QSettings(organization, application);
    // /dev/null is no folder: a file under it can neither exist nor be
    // made, so these settings are never read from disk nor written to it.
    // (On Windows the settings are in the registry, and no file is refused.)
    return QSettings(QStringLiteral("/dev/null/unread.conf"), QSettings::NativeFormat);
}

} // namespace common
