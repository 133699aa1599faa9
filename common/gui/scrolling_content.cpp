/*
 * Wraps a window's controls in a scroll area that fills it. MakeScrollingContent comes first, then
 * the controls are built in the widget it returns, and FitContentToControls gives that widget a
 * minimum size. The scroll area stretches it to a larger window and scrolls below that minimum.
 */
#include "common/gui/scrolling_content.h"

#include <QRect>
#include <QScrollArea>
#include <QVBoxLayout>

namespace common {

QWidget* MakeScrollingContent(QWidget* window) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    // Made inside the scroll area, so that it has the window's font before
    // its controls are sized to their captions.
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    return content;
}

void FitContentToControls(QWidget* content) {
    QRect extent(0, 0, 1, 1);
    for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= control->geometry();
    // QRect::right() is x + width - 1: a control at 24, 73 wide, gives 96 + 1 + 16 = 113.
    content->setMinimumSize(extent.right() + 1 + kContentMargin,
                            extent.bottom() + 1 + kContentMargin);
}

QScrollArea* ScrollAreaOf(const QWidget* content) {
    // The scroll area's viewport lies between the two, so one step up is not enough.
    for (QWidget* up = content->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            return scroll;
    return nullptr;
}

} // namespace common
