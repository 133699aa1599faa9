// How the desktop tells the running programs apart: the name of the desktop
// entry a window belongs to (so the task bar groups it under its menu entry
// and shows that entry's icon) and the icon of the program's windows.
//
// The window icon is the SVG that is installed into the icon theme for the
// menu, so title bar, task bar and menu agree: rendered at build time at the
// sizes a window icon is drawn at, and compiled into the program as raw
// pixels (icon_pixels.h).
#pragma once

#include <QIcon>
#include <QString>

namespace common {

// The icon of the application id at the sizes window managers draw it at (16
// to 64 pixels); a null icon for an id that has none.
QIcon ApplicationIcon(const QString& applicationId);

// Names the desktop entry "<applicationId>.desktop" as the running program's
// and gives every window of the program the application's icon. Called once,
// right after the application object is made.
void SetDesktopIdentity(const QString& applicationId);

} // namespace common
