#include "cogcalc/ui/form1_layout.h"

namespace cogcalc::form1 {
namespace {

using common::Bold;
using common::ControlSpec;
using common::kFormFont;
using common::Kind;
using common::Start;

// The result labels start blank, about as wide as their first results.
constexpr std::string_view kBlanks26 = "                          ";
constexpr std::string_view kBlanks19 = kBlanks26.substr(0, 19);
static_assert(kBlanks26.size() == 26);

// The labels of the left column come first, so that a very long result runs
// under the grid rather than over it. The focusable controls follow in tab
// order, which interleaves the grid with the selector and the buttons.
// One row per control, wider than the code around it.
// clang-format off
constexpr ControlSpec kControls[] = {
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
    {"Edit1", Kind::Edit, {648, 40, 65, 21}, "Edit1", kFormFont, Start::Shown, 1},
    {"Edit2", Kind::Edit, {752, 40, 65, 21}, "Edit2", kFormFont, Start::Shown, 1},
    {"Edit3", Kind::Edit, {864, 40, 65, 21}, "Edit3", kFormFont, Start::Shown, 1},
    {"Label5", Kind::Label, {600, 72, 0, 0}, "Bod č. 2", kFormFont, Start::Shown, 1},
    {"Edit4", Kind::Edit, {648, 72, 65, 21}, "Edit1", kFormFont, Start::Shown, 1},
    {"Edit5", Kind::Edit, {752, 72, 65, 21}, "Edit2", kFormFont, Start::Shown, 1},
    {"Edit6", Kind::Edit, {864, 72, 65, 21}, "Edit3", kFormFont, Start::Shown, 1},
    // Suspension 2
    {"Label13", Kind::Label, {480, 136, 0, 0}, "Zavěšení č. 2", Bold(10), Start::Shown, 2},
    {"Label6", Kind::Label, {600, 120, 0, 0}, "Bod č. 1", kFormFont, Start::Shown, 2},
    {"Edit7", Kind::Edit, {648, 120, 65, 21}, "Edit1", kFormFont, Start::Shown, 2},
    {"Edit8", Kind::Edit, {752, 120, 65, 21}, "Edit2", kFormFont, Start::Shown, 2},
    {"Edit9", Kind::Edit, {864, 120, 65, 21}, "Edit3", kFormFont, Start::Shown, 2},
    {"Label7", Kind::Label, {600, 152, 0, 0}, "Bod č. 2", kFormFont, Start::Shown, 2},
    {"Edit10", Kind::Edit, {648, 152, 65, 21}, "Edit1", kFormFont, Start::Shown, 2},
    {"Edit11", Kind::Edit, {752, 152, 65, 21}, "Edit2", kFormFont, Start::Shown, 2},
    {"Edit12", Kind::Edit, {864, 152, 65, 21}, "Edit3", kFormFont, Start::Shown, 2},
    // Suspension 3
    {"Label14", Kind::Label, {480, 216, 0, 0}, "Zavěšení č. 3", Bold(10), Start::Hidden, 3},
    {"Label8", Kind::Label, {600, 200, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 3},
    {"Edit13", Kind::Edit, {648, 200, 65, 21}, "Edit1", kFormFont, Start::Hidden, 3},
    {"Edit14", Kind::Edit, {752, 200, 65, 21}, "Edit2", kFormFont, Start::Hidden, 3},
    {"Edit15", Kind::Edit, {864, 200, 65, 21}, "Edit3", kFormFont, Start::Hidden, 3},
    {"Label9", Kind::Label, {600, 232, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 3},
    {"Edit16", Kind::Edit, {648, 232, 65, 21}, "Edit1", kFormFont, Start::Hidden, 3},
    {"Edit17", Kind::Edit, {752, 232, 65, 21}, "Edit2", kFormFont, Start::Hidden, 3},
    {"Edit18", Kind::Edit, {864, 232, 65, 21}, "Edit3", kFormFont, Start::Hidden, 3},
    // The selector after the first three suspensions
    {.name = "ComboBox1", .kind = Kind::ComboBox, .geometry = {200, 16, 65, 21},
     .text = "zvolte...", .items = kSelectorItems},
    // Suspension 4
    {"Label15", Kind::Label, {480, 296, 0, 0}, "Zavěšení č. 4", Bold(10), Start::Hidden, 4},
    {"Label10", Kind::Label, {600, 280, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 4},
    {"Edit19", Kind::Edit, {648, 280, 65, 21}, "Edit1", kFormFont, Start::Hidden, 4},
    {"Edit20", Kind::Edit, {752, 280, 65, 21}, "Edit2", kFormFont, Start::Hidden, 4},
    {"Edit21", Kind::Edit, {864, 280, 65, 21}, "Edit3", kFormFont, Start::Hidden, 4},
    {"Label11", Kind::Label, {600, 312, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 4},
    {"Edit22", Kind::Edit, {648, 312, 65, 21}, "Edit1", kFormFont, Start::Hidden, 4},
    {"Edit23", Kind::Edit, {752, 312, 65, 21}, "Edit2", kFormFont, Start::Hidden, 4},
    {"Edit24", Kind::Edit, {864, 312, 65, 21}, "Edit3", kFormFont, Start::Hidden, 4},
    // The file row and the compute button
    {"Button1", Kind::Button, {792, 504, 145, 25}, "Načti souřadnice ze souboru"},
    {"Edit25", Kind::Edit, {560, 504, 193, 21}, "vstup.dat"},
    {"Button2", Kind::Button, {48, 48, 217, 25}, "Spočítej polohu těžiště"},
    // Suspension 5
    {"Label20", Kind::Label, {480, 376, 0, 0}, "Zavěšení č. 5", Bold(10), Start::Hidden, 5},
    {"Label18", Kind::Label, {600, 360, 0, 0}, "Bod č. 1", kFormFont, Start::Hidden, 5},
    {"Edit26", Kind::Edit, {648, 360, 65, 21}, "Edit1", kFormFont, Start::Hidden, 5},
    {"Edit27", Kind::Edit, {752, 360, 65, 21}, "Edit2", kFormFont, Start::Hidden, 5},
    {"Edit28", Kind::Edit, {864, 360, 65, 21}, "Edit3", kFormFont, Start::Hidden, 5},
    {"Label19", Kind::Label, {600, 392, 0, 0}, "Bod č. 2", kFormFont, Start::Hidden, 5},
    {"Edit29", Kind::Edit, {648, 392, 65, 21}, "Edit1", kFormFont, Start::Hidden, 5},
    {"Edit30", Kind::Edit, {752, 392, 65, 21}, "Edit2", kFormFont, Start::Hidden, 5},
    {"Edit31", Kind::Edit, {864, 392, 65, 21}, "Edit3", kFormFont, Start::Hidden, 5},
    {"Button3", Kind::Button, {760, 504, 17, 25}, "..."},
    {"buttonuloz", Kind::Button, {792, 560, 145, 25}, "Ulož výsledky...", kFormFont, Start::Hidden},
    {"buttonanalyza", Kind::Button, {792, 600, 145, 25}, "Analýza a 3D pohled...", kFormFont, Start::Hidden},
};
// clang-format on

} // namespace

std::span<const ControlSpec> Controls() {
    return kControls;
}

} // namespace cogcalc::form1
