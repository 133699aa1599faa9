// The index of the suspension-count selector, as the handlers read it.
//
// ComboBox1 is editable, and Qt keeps its current index when the operator
// types over the text. The count, though, must follow what the box shows:
// the selected item when its text is shown, otherwise the first item whose
// text equals the typed text exactly, otherwise -1 (nothing chosen).
//
//   items "   ", "   ", "2", "3", "4", "5"
//   current index   text shown     ItemIndex
//   -1              "zvolte..."    -1
//   5               "5"             5
//   5               "7"            -1   (typed over, matches nothing)
//   5               "3"             3   (typed, matches an item)
//   1               "   "           1   (the picked blank item, not the first)
//   -1              "   "           0
#pragma once

class QComboBox;

namespace cogcalc {

int ItemIndex(const QComboBox& box);

} // namespace cogcalc
