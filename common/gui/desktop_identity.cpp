/*
 * Names the program's desktop entry, then sets its window icon, leaving that unset when the id has
 * none.
 */
#include "common/gui/desktop_identity.h"

#include <QApplication>
#include <QGuiApplication>

namespace common {

void SetDesktopIdentity(const QString& applicationId) {
    QGuiApplication::setDesktopFileName(applicationId);
    const QIcon icon = ApplicationIcon(applicationId);
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

} // namespace common
