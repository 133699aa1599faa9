// The desktop identity of the programs: the desktop entry a running program
// names as its own, and the icon its windows carry, which must be the icon
// installed for its menu entry.
#include "common/gui/desktop_identity.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The installed icon file, rendered as the menu would show it.
QImage RenderInstalledIcon(const QString& id, int size) {
    QSvgRenderer renderer(QStringLiteral(MECHCALC_ICON_FOLDER "/%1.svg").arg(id));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Pixels where a channel differs by more than a quarter of its range.
int DifferingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count +=
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) > 64;
        }
    return count;
}

int VisiblePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) >= 128;
    return count;
}

} // namespace

class DesktopIdentityTest : public QObject {
    Q_OBJECT
  private slots:
    // First, before anything else in this process reads an image: setting
    // the icon decodes nothing, so no image plugin (SVG, JPEG...) is loaded
    // at a program's start.
    void settingTheIconLoadsNoImagePlugin() {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#else
        common::SetDesktopIdentity(QStringLiteral("cz.mechcalc.cogcalc"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromUtf8(maps.readAll());
        QVERIFY2(!mapped.contains(QStringLiteral("/imageformats/")), qPrintable(mapped));
#endif
    }

    void programs_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("cogcalc") << QStringLiteral("cz.mechcalc.cogcalc");
        QTest::newRow("dircos") << QStringLiteral("cz.mechcalc.dircos");
    }

    void windowsCarryTheInstalledIconAndTheProgramNamesItsEntry_data() {
        programs_data();
    }
    void windowsCarryTheInstalledIconAndTheProgramNamesItsEntry() {
        QFETCH(QString, id);
        common::SetDesktopIdentity(id);
        QCOMPARE(QGuiApplication::desktopFileName(), id);

        QWidget window;
        const QIcon icon = window.windowIcon();
        QCOMPARE(icon.cacheKey(), QApplication::windowIcon().cacheKey());
        for (const int size : {16, 24, 32, 48, 64}) {
            const QImage shown =
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown.size(), QSize(size, size));
            // Rendered at build time by another renderer: the same picture,
            // up to the anti-aliasing of its edges.
            QVERIFY2(DifferingPixels(shown, RenderInstalledIcon(id, size)) <= size * size / 8,
                     qPrintable(QStringLiteral("size %1").arg(size)));
            // Drawn on a transparent ground, not blank and not a filled square.
            QCOMPARE(qAlpha(shown.pixel(0, size - 1)), 0);
            QVERIFY(VisiblePixels(shown) > size * size / 10);
        }
    }

    void theTwoProgramsHaveDifferentIcons() {
        const QImage cogcalc = common::ApplicationIcon("cz.mechcalc.cogcalc").pixmap(48).toImage();
        const QImage dircos = common::ApplicationIcon("cz.mechcalc.dircos").pixmap(48).toImage();
        QVERIFY(cogcalc != dircos);
    }

    void anUnknownIdHasNoIconAndLeavesTheWindowIconAsItWas() {
        common::SetDesktopIdentity(QStringLiteral("cz.mechcalc.cogcalc"));
        const qint64 before = QApplication::windowIcon().cacheKey();
        QVERIFY(common::ApplicationIcon(QStringLiteral("cz.mechcalc.unknown")).isNull());
        common::SetDesktopIdentity(QStringLiteral("cz.mechcalc.unknown"));
        QCOMPARE(QApplication::windowIcon().cacheKey(), before);
    }
};

QTEST_MAIN(DesktopIdentityTest)
#include "test_desktop_identity.moc"
