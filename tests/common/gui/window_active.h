// Waiting for a shown window to take the keyboard. Under Wine on a loaded
// machine activation can take far longer than QTest's 5 s default, so the
// window is asked to activate and given up to 30 s; a window that is active
// sooner is not waited for any longer.
#pragma once

#include <QTest>
#include <QWidget>

namespace common::testing {

inline bool WaitForActive(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 30000);
}

} // namespace common::testing
