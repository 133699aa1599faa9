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

// Outside Windows, the application's default font takes the form font's
// families, at the size the desktop gives it, so that Qt's own dialogs are in
// the face of the forms. Qt lays out every new line edit once in the default
// font before the edit takes its window's; with another default face, that
// face is loaded for nothing (about 0.4 MB at start). On Windows Qt's dialogs
// keep the system's font, as every other program there has.
void ShareFormFamilies();

} // namespace common
