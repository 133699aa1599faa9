// The layout of the analysis window Form3 at 96 dpi, as three tables of
// controls for common/gui/window_builder.h, each built into its own part of
// the window:
//
//   +-- ViewBar() ---------------------------+-- Panel() (scrolls) ------+
//   | Zepředu  Shora  Zboku  Izometricky     | Jednotka, σ               |
//   | [x] Legenda  [ ] Mřížka                | the numbers of c          |
//   +----------------------------------------+ the lines: Použít, ...    |
//   |                                        | Popis měření: Objekt, ... |
//   |            the 3-D view                +---------------------------+
//   |                                        | Actions():  Kopírovat ... |
//   +----------------------------------------+ Uložit protokol ...       |
//   | the hint                               |       Otevřít měření...   |
//   +----------------------------------------+---------------------------+
//
// The view takes what the window leaves; the panel keeps its width and
// scrolls where the window is too low for it; the action buttons stay in
// sight below it. Row k of the panel holds the controls of line k.
#pragma once

#include "common/gui/window_builder.h"

#include <span>

namespace cogcalc::form3 {

inline constexpr int kWidth = 1120; // the size it opens at where the screen has room
inline constexpr int kHeight = 700;
inline constexpr int kPanelWidth = 500;    // the content, 484, and its scroll bar
inline constexpr int kBarHeight = 34;      // ViewBar
inline constexpr int kActionsHeight = 102; // Actions

// The value labels of the numbers panel, in panel order; "caption" + the
// name without "label" is the caption beside each (captions0 for labels0).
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
