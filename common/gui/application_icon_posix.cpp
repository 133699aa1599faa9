#include "common/gui/desktop_identity.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace common {

QIcon ApplicationIcon(const QString& applicationId) {
    // Rendered here rather than left to an icon-engine plugin, so the icon
    // never depends on a plugin that may be missing at run time.
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(applicationId));
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace common
