#include "common/gui/desktop_identity.h"

#include <QPixmap>

namespace common {

// The sizes rendered at build time (packaging/windows/icons.cmake); no SVG
// renderer is loaded at start.
QIcon ApplicationIcon(const QString& applicationId) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap(QStringLiteral(":/icons/%1-%2.png").arg(applicationId).arg(size));
        if (pixmap.isNull())
            return {};
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace common
