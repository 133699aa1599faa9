#include "common/gui/desktop_identity.h"
#include "common/gui/icon_pixels.h"

#include <QImage>
#include <QPixmap>

#include <span>

namespace common {

// The icon comes as raw pixels, compiled in: nothing is decoded at start (a
// PNG would bring the PNG and zlib code and the decoder's buffers, and a
// detecting image reader would load every image plugin to ask it).
QIcon ApplicationIcon(const QString& applicationId) {
    QIcon icon;
    for (const IconPixels& pixels : std::span(kIconPixels, std::size_t(kIconPixelsCount))) {
        if (applicationId != QLatin1String(pixels.applicationId))
            continue;
        const QImage image(pixels.argb, pixels.size, pixels.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace common
