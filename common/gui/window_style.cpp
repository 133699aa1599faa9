#include "common/gui/window_style.h"

#include "common/gui/bundled_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace common {

namespace {

// The form font's family, with the closest installed replacements behind it.
// DejaVu Sans Condensed comes closest to the widths and line height of the
// 8 pt form font, so the captions fit the fixed layouts. fontconfig answers a
// missing family with its default face, so Qt would never reach the later
// entries: only installed ones are kept. Where the program brings DejaVu
// itself (Windows), it goes first: the layouts were measured with it, and
// the system's MS Sans Serif would be the only other face ever used there.
// Looked up once: every heading asks.
const QStringList& FormFamilies() {
    static const QStringList families = [] {
        QStringList installed;
        if (LoadBundledFonts().contains(QStringLiteral("DejaVu Sans Condensed")))
            installed.append(QStringLiteral("DejaVu Sans Condensed"));
        installed += {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")};
        installed.removeDuplicates();
        const QStringList available = QFontDatabase::families();
        installed.removeIf([&](const QString& family) {
            return !available.contains(family, Qt::CaseInsensitive);
        });
        return installed;
    }();
    return families;
}

} // namespace

QFont FormFont(int pointSize, bool bold) {
    QFont font;
    font.setFamilies(FormFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void ShareFormFamilies() {
#ifndef Q_OS_WIN
    QFont font = QApplication::font();
    font.setFamilies(FormFamilies());
    QApplication::setFont(font);
#endif
}

void ApplyFormStyle(QWidget* form) {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(FormFont());
}

} // namespace common
