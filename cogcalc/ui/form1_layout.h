// The layout of the measurement window Form1 at 96 dpi: every control with
// its object name, place, size, start text, font and start visibility, and
// the tab order. Positions are client-area pixels; Qt scales them with the
// display. Labels carry no size: they size themselves to their caption.
//
//   name        kind      left, top   size      start text        font
//   ComboBox1   combo     200, 16     65 x 21   "zvolte..."       8 pt
//   Edit4       edit      648, 72     65 x 21   "Edit1"           8 pt
//   Label20     label     480, 376    -         "Zavěšení č. 5"   bold 10 pt
//   buttonuloz  button    792, 560    145 x 25  "Ulož výsledky..."  (hidden)
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc::form1 {

inline constexpr int kWidth = 967;
inline constexpr int kHeight = 700;
inline constexpr std::string_view kCaption = "Vermala 2.0";

// Two blank items first, so that the index of "2" to "5" is the count it shows.
inline constexpr std::array<std::string_view, 6> kSelectorItems = {"   ", "   ", "2",
                                                                   "3",   "4",   "5"};

enum class Kind { Label, Edit, ComboBox, Button };

struct ControlLayout {
    std::string name;
    Kind kind;
    int left, top;
    int width, height; // 0 x 0 for labels
    std::string text;  // UTF-8
    int points;        // font size; 8 is the form font
    bool bold;
    int suspension; // 1 to 5 for the rows of that suspension, 0 outside the grid
    bool shownAtStart;
};

// The controls in creation order: the left column, the file row, then the
// grid of five suspensions built row by row.
std::vector<ControlLayout> Controls();

// Object names in tab order; controls that take no focus are not listed.
std::vector<std::string> TabOrder();

} // namespace cogcalc::form1
