// The content of a window with a fixed layout, scrolled where the window is
// smaller than the layout (a small screen, or a large scale factor):
//
//   window client area >= content extent   no scroll bar; every control at its
//                                          place in the client area, as if the
//                                          window held it directly
//   smaller in height (1366 x 768, 125 %)  a vertical scroll bar
//   smaller both ways (1920 x 1080, 200 %) both scroll bars
//
// The content's extent is the rectangle from the client area's corner to
// the far edges of its controls, shown or hidden, plus a margin. Tab scrolls
// the control it reaches into view. The scroll area itself takes no focus
// and draws no frame.
#pragma once

class QScrollArea;
class QWidget;

namespace common {

inline constexpr int kContentMargin = 16;

// Fills window with a scroll area and returns the content widget to build
// the controls in; it inherits the window's font and palette.
QWidget* MakeScrollingContent(QWidget* window);

// Sets the content's extent from its controls as they stand now; call it
// again when a control grows (a label given a longer caption).
void FitContentToControls(QWidget* content);

// The scroll area that shows content.
QScrollArea* ScrollAreaOf(const QWidget* content);

} // namespace common
