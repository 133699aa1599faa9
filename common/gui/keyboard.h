// The keys of a window that a keyboard user expects beyond Tab and Space.
//
//   key              focus on                      does
//   Return, Enter    a push button                 presses it, as Space does
//   Return, Enter    anything that leaves the key  presses the window's default
//                    unused (a field, a check box) button (SaveWindowKeys)
//   Escape           anything that leaves the key  closes the window, as its
//                                                  close box does (SaveWindowKeys)
//
// A key held down presses once: its repeats are swallowed.
#pragma once

class QPushButton;
class QWidget;

namespace common {

// Return and Enter press whichever of the window's push buttons has the focus;
// for the buttons the window holds when this is called.
void EnterPressesFocusedButton(QWidget* window);

// EnterPressesFocusedButton, and for the keys the focused control leaves
// unused: Return and Enter press defaultButton, Escape closes the window.
// Without a default button (null) Return and Enter are left to the window.
void SaveWindowKeys(QWidget* window, QPushButton* defaultButton);

} // namespace common
