#include "common/gui/window_style.h"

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
// entries: only installed ones are kept. Looked up once: every heading asks.
const QStringList& FormFamilies() {
    static const QStringList families = [] {
        QStringList installed = {QStringLiteral("MS Sans Serif"),
                                 QStringLiteral("Microsoft Sans Serif"),
                                 QStringLiteral("DejaVu Sans Condensed"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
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

void ApplyFormStyle(QWidget* form) {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(FormFont());
}

} // namespace common
