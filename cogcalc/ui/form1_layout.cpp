/*
 * Describes the measurement window's controls as one compile-time table, which Controls hands out
 * for the window builder. The window later finds its controls by the names given here, so a name
 * changed in the table must change there too. Edit1 to Edit24 and Edit26 to Edit31 are coordinate
 * fields, while Edit25 takes the file name, which is why suspension 5 starts at Edit26. The number
 * in a suspension's rows lets the selector show or hide them together, and suspensions 3 to 5
 * start hidden to suit a selector in which nothing has been chosen yet.
 */
#include "cogcalc/ui/form1_layout.h"

namespace cogcalc::form1 {
namespace {

using common::Bold;
using common::ControlEntry;
using common::kFormFont;
using common::Kind;
using common::Start;

// The result labels start blank, about as wide as their first results.
constexpr std::string_view kBlanks26 = "                          ";
// A view of the first 19 characters of kBlanks26, so there is no second run of spaces to keep
// count of. finalvystup, Label17 and Label22 start with it, vystup with all 26. The characters
// belong to a string literal, which lives as long as the program, so the table may hold the view.
// No terminator follows the 19th blank: code that used data() without size() would read on through
// the remaining seven.
constexpr std::string_view kBlanks19 = kBlanks26.substr(0, 19);
// Lets the compiler count what the eye cannot. substr cuts silently when the text is too short:
// were the literal trimmed to 12 blanks, kBlanks19 would be 12 long and still compile. Trimmed to
// 20, it would leave kBlanks19 right and only vystup narrower. Either slip stops the build here. A
// deliberate change of width has to change this number and the constant's name as well.
static_assert(kBlanks26.size() == 26);

// The labels of the left column come first, so that a very long result runs
// under the grid rather than over it. The focusable controls follow in tab
// order, which interleaves the grid with the selector and the buttons.
// One row per control, wider than the code around it.
// clang-format off
constexpr ControlEntry kControls[] = {
    {"Label16", Kind::Label, {48, 16, 0, 0}, "Počet naměřených zavěšení:"},
    {"finalvystup", Kind::Label, {48, 104, 0, 0}, kBlanks19, Bold(14)},
    {"dilcivysledky", Kind::Label, {48, 152, 0, 0}, "Dílčí výsledky:", Bold(8), Start::Hidden},
    {"vystup", Kind::Label, {48, 176, 0, 0}, kBlanks26},
    {"odchylky", Kind::Label, {48, 336, 0, 0}, "Odchylky dílčích bodů od těžiště", Bold(8), Start::Hidden},
    {"Label17", Kind::Label, {51, 368, 0, 0}, kBlanks19},
    {"Label21", Kind::Label, {48, 520, 0, 0}, "Odchylky přímek zavěšení od těžiště", Bold(8), Start::Hidden},
    {"Label22", Kind::Label, {51, 552, 0, 0}, kBlanks19},
    {"Label1", Kind::Label, {673, 16, 0, 0}, "x", Bold(12)},
    {"Label2", Kind::Label, {776, 16, 0, 0}, "y", Bold(12)},
    {"Label3", Kind::Label, {893, 16, 0, 0}, "z", Bold(12)},
    // Suspension 1
    {"Label12", Kind::Label, {480, 56, 0, 0}, "Zavěšení č. 1", Bold(10), Start::Shown, 1},
    {"Label4", Kind::Label, {600, 40, 0, 0}, "Bod č. 1", kFormFont, Start::Shown, 1},
    {"Edit1", Kind::Edit, {648, 40, 65, 21}, "Edit1", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 1, x"},
    {"Edit2", Kind::Edit, {752, 40, 65, 21}, "Edit2", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 1, y"},
    {"Edit3", Kind::Edit, {864, 40, 65, 21}, "Edit3", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 1, z"},
    {"Label5", Kind::Label, {600, 72, 0, 0}, "Bod č. 2", kFormFont, Start::Shown, 1},
    {"Edit4", Kind::Edit, {648, 72, 65, 21}, "Edit1", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 2, x"},
    {"Edit5", Kind::Edit, {752, 72, 65, 21}, "Edit2", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 2, y"},
    {"Edit6", Kind::Edit, {864, 72, 65, 21}, "Edit3", kFormFont, Start::Shown, 1, "Zavěšení 1, bod č. 2, z"},
    // Suspension 2
    {"Label13", Kind::Label, {480, 136, 0, 0}, "Zavěšení č. 2", Bold(10), Start::Shown, 2},
    {"Label6", Kind::Label, {600, 120, 0, 0}, "Bod č. 1", kFormFont, Start::Shown, 2},
    {"Edit7", Kind::Edit, {648, 120, 65, 21}, "Edit1", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 1, x"},
    {"Edit8", Kind::Edit, {752, 120, 65, 21}, "Edit2", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 1, y"},
    {"Edit9", Kind::Edit, {864, 120, 65, 21}, "Edit3", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 1, z"},
    {"Label7", Kind::Label, {600, 152, 0, 0}, "Bod č. 2", kFormFont, Start::Shown, 2},
    {"Edit10", Kind::Edit, {648, 152, 65, 21}, "Edit1", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 2, x"},
    {"Edit11", Kind::Edit, {752, 152, 65, 21}, "Edit2", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 2, y"},
    {"Edit12", Kind::Edit, {864, 152, 65, 21}, "Edit3", kFormFont, Start::Shown, 2, "Zavěšení 2, bod č. 2, z"},
    // Suspension 3
    {"Label14", Kind::Label, {480, 216, 0, 0}, "Zavěšení č. 3", Bold(10), Start::Hidden, 3},
    {"Label8", Kind::Label, {600, 200, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 3},
    {"Edit13", Kind::Edit, {648, 200, 65, 21}, "Edit1", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 1, x"},
    {"Edit14", Kind::Edit, {752, 200, 65, 21}, "Edit2", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 1, y"},
    {"Edit15", Kind::Edit, {864, 200, 65, 21}, "Edit3", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 1, z"},
    {"Label9", Kind::Label, {600, 232, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 3},
    {"Edit16", Kind::Edit, {648, 232, 65, 21}, "Edit1", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 2, x"},
    {"Edit17", Kind::Edit, {752, 232, 65, 21}, "Edit2", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 2, y"},
    {"Edit18", Kind::Edit, {864, 232, 65, 21}, "Edit3", kFormFont, Start::Hidden, 3, "Zavěšení 3, bod č. 2, z"},
    // The selector after the first three suspensions
    {.name = "ComboBox1", .kind = Kind::ComboBox, .geometry = {200, 16, 65, 21},
     .text = "zvolte...", .accessibleName = "Počet naměřených zavěšení", .items = kSelectorItems},
    // Suspension 4
    {"Label15", Kind::Label, {480, 296, 0, 0}, "Zavěšení č. 4", Bold(10), Start::Hidden, 4},
    {"Label10", Kind::Label, {600, 280, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 4},
    {"Edit19", Kind::Edit, {648, 280, 65, 21}, "Edit1", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 1, x"},
    {"Edit20", Kind::Edit, {752, 280, 65, 21}, "Edit2", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 1, y"},
    {"Edit21", Kind::Edit, {864, 280, 65, 21}, "Edit3", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 1, z"},
    {"Label11", Kind::Label, {600, 312, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 4},
    {"Edit22", Kind::Edit, {648, 312, 65, 21}, "Edit1", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 2, x"},
    {"Edit23", Kind::Edit, {752, 312, 65, 21}, "Edit2", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 2, y"},
    {"Edit24", Kind::Edit, {864, 312, 65, 21}, "Edit3", kFormFont, Start::Hidden, 4, "Zavěšení 4, bod č. 2, z"},
    // The file row and the compute button
    {"Button1", Kind::Button, {792, 504, 145, 25}, "Načti souřadnice ze souboru"},
    {.name = "Edit25", .kind = Kind::Edit, .geometry = {560, 504, 193, 21}, .text = "vstup.dat",
     .accessibleName = "Soubor se souřadnicemi"},
    {"Button2", Kind::Button, {48, 48, 217, 25}, "Spočítej polohu těžiště"},
    // Suspension 5
    {"Label20", Kind::Label, {480, 376, 0, 0}, "Zavěšení č. 5", Bold(10), Start::Hidden, 5},
    {"Label18", Kind::Label, {600, 360, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 5},
    {"Edit26", Kind::Edit, {648, 360, 65, 21}, "Edit1", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 1, x"},
    {"Edit27", Kind::Edit, {752, 360, 65, 21}, "Edit2", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 1, y"},
    {"Edit28", Kind::Edit, {864, 360, 65, 21}, "Edit3", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 1, z"},
    {"Label19", Kind::Label, {600, 392, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 5},
    {"Edit29", Kind::Edit, {648, 392, 65, 21}, "Edit1", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 2, x"},
    {"Edit30", Kind::Edit, {752, 392, 65, 21}, "Edit2", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 2, y"},
    {"Edit31", Kind::Edit, {864, 392, 65, 21}, "Edit3", kFormFont, Start::Hidden, 5, "Zavěšení 5, bod č. 2, z"},
    {.name = "Button3", .kind = Kind::Button, .geometry = {760, 504, 17, 25}, .text = "...",
     .accessibleName = "Vybrat soubor"},
    {"buttonuloz", Kind::Button, {792, 560, 145, 25}, "Ulož výsledky...", kFormFont, Start::Hidden},
    {"buttonanalyza", Kind::Button, {792, 600, 145, 25}, "Analýza a 3D pohled...", kFormFont, Start::Hidden},
};
// clang-format on

} // namespace

// The span refers to the static table, so it stays valid for the whole program and the caller owns
// nothing. Its length comes from the array, so a new row is included without a count to update.
// The grid is regular, which helps when moving or adding rows: suspension k has its first point at
// top 40 + 80 * (k - 1), its heading 16 lower and its second point 32 lower. For k = 4 that gives
// 280, 296 and 312. A new control of a suspension needs that suspension's number, or the selector
// will not show and hide it with the others.
std::span<const ControlEntry> Controls() {
    return kControls;
}

} // namespace cogcalc::form1
