#include "dircos/ui/result_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace dircos {
namespace {

// The space QLineEdit keeps on either side of its text.
constexpr int kLineEditTextMargin = 2;

constexpr char kWatchedProperty[] = "resultTipWatched";

// Once per field: a typed text is no longer the result the tooltip tells.
void DropTipWhenEdited(QLineEdit* field) {
    if (field->property(kWatchedProperty).toBool())
        return;
    field->setProperty(kWatchedProperty, true);
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [field] { field->setToolTip(QString()); });
}

} // namespace

bool FitsInField(const QLineEdit& field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const QRect area = field.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                           .marginsRemoved(field.textMargins());
    return field.fontMetrics().horizontalAdvance(text) <= area.width() - 2 * kLineEditTextMargin;
}

void ShowResultText(QLineEdit* field, const QString& text) {
    DropTipWhenEdited(field);
    field->setText(text);
    field->setCursorPosition(0);
    // Results are number texts, never markup, so the tooltip shows them as
    // they are.
    field->setToolTip(FitsInField(*field, text) ? QString() : text);
}

} // namespace dircos
