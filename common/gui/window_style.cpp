#include "common/gui/window_style.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace calc {

QFont FormFont(int pointSize, bool bold) {
    QFont font;
    // DejaVu Sans Condensed comes closest to the widths and line height of
    // the 8 pt form font, so the captions fit the fixed layout.
    QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("DejaVu Sans Condensed"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // fontconfig answers a missing family with its default face, so Qt would
    // never reach the later entries: keep the installed ones only.
    families.removeIf([](const QString& family) { return !QFontDatabase::hasFamily(family); });
    font.setFamilies(families);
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

} // namespace calc
