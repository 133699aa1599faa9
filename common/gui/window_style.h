// The look the forms share: the button-face background and the form font
// ("MS Sans Serif" 8 pt, or the nearest sans-serif face where it is missing).
#pragma once

#include <QFont>

class QWidget;

namespace common {

// The form font at the given point size; a bold variant for headings.
QFont FormFont(int pointSize = 8, bool bold = false);

// Button-face background and the form font for a top-level form.
void ApplyFormStyle(QWidget* form);

} // namespace common
