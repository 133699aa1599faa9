// How the desktop tells the running programs apart: the name of the desktop
// entry a window belongs to (so the task bar groups it under its menu entry
// and shows that entry's icon) and the icon of the program's windows.
//
// The window icon is drawn from the same SVG that is installed into the icon
// theme for the menu, compiled into the program as the resource
// ":/icons/<applicationId>.svg", so title bar, task bar and menu agree. On
// Windows, whose Qt has no SVG module, the same SVG comes rendered at build
// time, as ":/icons/<applicationId>-<size>.png" (application_icon_*.cpp).
#pragma once

#include <QIcon>
#include <QString>

namespace common {

// The icon resource of the application id at the sizes window managers ask
// for (16 to 256 pixels); a null icon when there is no such resource or it
// is no valid image.
QIcon ApplicationIcon(const QString& applicationId);

// Names the desktop entry "<applicationId>.desktop" as the running program's
// and gives every window of the program the application's icon. Called once,
// right after the application object is made.
void SetDesktopIdentity(const QString& applicationId);

} // namespace common
