// Forms are laid out by their outer size, frame included. The frame of a
// top-level window is known only once the window manager has framed it
// (under X, after the window is shown), so the client area is sized then,
// once; until that moment the client takes the whole size. Later the user
// may size the window freely.
#pragma once

#include <QSize>

class QWidget;

namespace common {

enum class OuterPlacement {
    AsMoved, // the position the form moved itself to (the frame's top left)
    Centred, // centred, frame included, on the screen's work area
};

void FitOuterSize(QWidget* window, QSize outer, OuterPlacement placement);

} // namespace common
