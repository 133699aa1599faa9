// The layout of the measurement window Form1 at 96 dpi, as a table of
// controls for common/gui/window_builder.h. Positions are client-area
// pixels; Qt scales them with the display. Labels carry no size: they size
// themselves to their caption.
//
//   name        kind      left, top   size      start text          font        row
//   ComboBox1   combo     200, 16     65 x 21   "zvolte..."         8 pt
//   Edit4       edit      648, 72     65 x 21   "Edit1"             8 pt        1
//   Label20     label     480, 376    -         "Zavěšení č. 5"     bold 10 pt  5, hidden
//   buttonuloz  button    792, 560    145 x 25  "Ulož výsledky..."  8 pt        hidden
//
// Row k holds the heading, the two point labels and the six fields of
// suspension k; suspensions 3 to 5 start hidden.
#pragma once

#include "common/gui/window_builder.h"

#include <array>
#include <span>
#include <string_view>

namespace cogcalc::form1 {

inline constexpr int kWidth = 967;
inline constexpr int kHeight = 700;
inline constexpr std::string_view kCaption = "Vermala 2.0";

// Two blank items first, so that the index of "2" to "5" is the count it shows.
inline constexpr std::array<std::string_view, 6> kSelectorItems = {"   ", "   ", "2",
                                                                   "3",   "4",   "5"};

// The controls; the focusable ones in tab order.
std::span<const common::ControlEntry> Controls();

} // namespace cogcalc::form1
