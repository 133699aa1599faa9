// The controls of the analysis window Form3, as three tables for
// common/gui/window_builder.h; the window lays them out (form3.cpp):
//
//   +-- ViewBar() ----------------------+ | +-- Panel() ----------------------+
//   | Zepředu      Shora                | | | the stale note, the messages    |
//   | Zboku        Izometricky          | | | [Výsledky | Přímky | Popis]     |
//   | [x] Legenda  [ ] Mřížka           | | |                                 |
//   +-----------------------------------+ | |  Jednotka, σ, the numbers of c  |
//   |                                   | | |  (or the line table, or the     |
//   |            the 3-D view           |<->|   description), scrolled        |
//   |                                   | | +---------------------------------+
//   +-----------------------------------+ | | Actions(): Kopírovat ...        |
//                                         | | Uložit protokol ...             |
//                                         | |       Otevřít měření...         |
//                                         | +---------------------------------+
//   the hint, one line under both
//
// A splitter parts the view from the panel, so the panel can widen; the
// action buttons stay in sight below it. Row k of the panel holds the
// number and the check box of line k; the line table's other columns are
// those of the presentation (AnalysisPresentation::lineHeader). The rows of
// the description start at "captionpopis": each caption names its field.
#pragma once

#include "common/gui/window_builder.h"

#include <span>

namespace cogcalc::form3 {

inline constexpr int kWidth = 1120; // the size it opens at where the screen has room
inline constexpr int kHeight = 700;
inline constexpr int kPanelWidth = 440;    // the panel's width on opening
inline constexpr int kPanelMinimum = 280;  // the narrowest the splitter leaves it
inline constexpr int kViewMinimum = 200;   // the view bar in two columns
inline constexpr int kActionsHeight = 102; // Actions

// The value labels of the numbers panel, in panel order; "caption" + the
// name without "label" is the caption beside each (captions0 for labels0).
// The last four are the rows of a stated σ.
inline constexpr std::string_view kValueNames[] = {
    "labelcentrum",    "labelu",      "labelpolosirky",      "labels0",
    "labelnu",         "labelk95",    "labelpodminenost",    "labeluhel",
    "labelvzdalenost", "labelsigmau", "labelsigmapolosirky", "labelsigmak95",
    "labelrozptyl",
};

std::span<const common::ControlEntry> ViewBar();
std::span<const common::ControlEntry> Panel();
std::span<const common::ControlEntry> Actions();

} // namespace cogcalc::form3
