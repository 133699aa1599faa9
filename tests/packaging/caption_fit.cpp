// Whether every caption of the fixed window layouts fits its control with the
// fonts this system has: the windows of cogcalc (measurement and save
// window) and of dircos are built as the programs build them, and each
// label, button and check box's text is measured in its own font. Prints one
// line per clipped caption and the font families used; exits 1 when a
// caption is clipped. Run where the package is installed (its chroot test).
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/form2.h"
#include "common/gui/application.h"
#include "dircos/ui/form1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>

#include <cstdio>

namespace {

// The width the caption's widest line inks inside its control: its advance
// less the blank the last letter leaves after itself.
int TextWidth(const QWidget& widget, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, widget.fontMetrics().boundingRect(line).right() + 1);
    return widest;
}

// The room a control leaves its caption.
int Room(const QWidget& widget) {
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (qobject_cast<const QPushButton*>(&widget))
        return widget.width() - 2; // the frame of the button
    return widget.contentsRect().width();
}

int CheckWindow(const QWidget& window, const char* program, QSet<QString>& families) {
    int clipped = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window)
            continue; // a window of its own, checked by itself
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->wordWrap())
                continue;
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
        } else {
            continue;
        }
        if (text.isEmpty() || widget->objectName().isEmpty())
            continue;
        families.insert(QFontInfo(widget->font()).family());
        const int need = TextWidth(*widget, text);
        const int room = Room(*widget);
        if (need > room) {
            ++clipped;
            std::printf("clipped: %s %s \"%s\": needs %d px, has %d\n", program,
                        qPrintable(widget->objectName()), qPrintable(text), need, room);
        }
    }
    return clipped;
}

} // namespace

int main(int argc, char** argv) {
    common::Application app(argc, argv);
    cogcalc::TForm1 form1;
    cogcalc::TForm2 form2(form1, &form1);
    dircos::TForm1 dircosForm;
    QSet<QString> families;
    const int clipped = CheckWindow(form1, "cogcalc", families) +
                        CheckWindow(form2, "cogcalc", families) +
                        CheckWindow(dircosForm, "dircos", families);
    QStringList used(families.begin(), families.end());
    used.sort();
    std::printf("fonts: %s\n", qPrintable(used.join(QStringLiteral(", "))));
    std::printf("%d clipped captions\n", clipped);
    return clipped == 0 ? 0 : 1;
}
