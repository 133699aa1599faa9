// A label whose text the user can select and copy: with the mouse, with the
// keyboard once it has the focus (Shift+arrows, Ctrl+A), with Ctrl+C and
// with its context menu.
//
//   action                       copies
//   Ctrl+C, "Kopírovat"          the selection, or the whole text when
//                                nothing is selected
//   "Vybrat vše"                 (selects the whole text)
//
// The label becomes selectable when the user first reaches it (the pointer,
// a click, the focus or its menu): until then it costs no more than a plain
// one. Line breaks are copied as LF. The label's focus policy is left as it is:
// whether Tab reaches the label is the window's choice.
#pragma once

class QLabel;

namespace common {

void MakeCopyable(QLabel* label);

} // namespace common
