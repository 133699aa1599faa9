#include "cogcalc/ui/form3_layout.h"

namespace cogcalc::form3 {
namespace {

using common::Bold;
using common::ControlEntry;
using common::Kind;
using common::Start;

// One row per control, wider than the code around it.
// clang-format off
constexpr ControlEntry kViewBar[] = {
    {.name = "buttonzepredu", .kind = Kind::Button, .geometry = {8, 5, 96, 25}, .text = "Zepředu (x–z)"},
    {.name = "buttonshora", .kind = Kind::Button, .geometry = {108, 5, 96, 25}, .text = "Shora (x–y)"},
    {.name = "buttonzboku", .kind = Kind::Button, .geometry = {208, 5, 96, 25}, .text = "Zboku (y–z)"},
    {.name = "buttonizometricky", .kind = Kind::Button, .geometry = {308, 5, 96, 25}, .text = "Izometricky"},
    {.name = "checklegenda", .kind = Kind::CheckBox, .geometry = {416, 7, 80, 21}, .text = "Legenda", .start = Start::Ticked, .accessibleName = "Legenda"},
    {.name = "checkmrizka", .kind = Kind::CheckBox, .geometry = {500, 7, 80, 21}, .text = "Mřížka", .accessibleName = "Mřížka"},
};

// The value labels are given a size: a text of the analysis may hold three
// lines (one per coordinate).
constexpr ControlEntry kPanel[] = {
    {.name = "labelstav", .kind = Kind::Label, .geometry = {8, 8, 416, 32}, .accessibleName = "Stav analýzy"},
    {.name = "captionjednotka", .kind = Kind::Label, .geometry = {8, 46, 0, 0}, .text = "Jednotka", .buddy = "editjednotka"},
    {.name = "editjednotka", .kind = Kind::Edit, .geometry = {160, 44, 60, 21}, .text = "mm", .accessibleName = "Jednotka"},
    {.name = "captionsigma", .kind = Kind::Label, .geometry = {8, 72, 0, 0}, .text = "Nejistota měření bodu σ", .buddy = "editsigma"},
    {.name = "editsigma", .kind = Kind::Edit, .geometry = {160, 70, 100, 21}, .accessibleName = "Nejistota měření bodu σ"},
    {.name = "captioncentrum", .kind = Kind::Label, .geometry = {8, 102, 0, 0}, .text = "Těžiště MNČ c"},
    {.name = "labelcentrum", .kind = Kind::Label, .geometry = {160, 102, 264, 48}, .accessibleName = "Těžiště MNČ c"},
    {.name = "captionu", .kind = Kind::Label, .geometry = {8, 152, 0, 0}, .text = "Nejistota u"},
    {.name = "labelu", .kind = Kind::Label, .geometry = {160, 152, 264, 18}, .accessibleName = "Nejistota u"},
    {.name = "captionpolosirky", .kind = Kind::Label, .geometry = {8, 172, 0, 0}, .text = "Poloviční šířky 95 % (k·u)"},
    {.name = "labelpolosirky", .kind = Kind::Label, .geometry = {160, 172, 264, 48}, .accessibleName = "Poloviční šířky 95 % (k·u)"},
    {.name = "captions0", .kind = Kind::Label, .geometry = {8, 222, 0, 0}, .text = "s0"},
    {.name = "labels0", .kind = Kind::Label, .geometry = {160, 222, 264, 18}, .accessibleName = "s0"},
    {.name = "captionnu", .kind = Kind::Label, .geometry = {8, 242, 0, 0}, .text = "Stupně volnosti ν"},
    {.name = "labelnu", .kind = Kind::Label, .geometry = {160, 242, 264, 18}, .accessibleName = "Stupně volnosti ν"},
    {.name = "captionk95", .kind = Kind::Label, .geometry = {8, 262, 0, 0}, .text = "k (95 %)"},
    {.name = "labelk95", .kind = Kind::Label, .geometry = {160, 262, 264, 18}, .accessibleName = "k (95 %)"},
    {.name = "captionpodminenost", .kind = Kind::Label, .geometry = {8, 282, 0, 0}, .text = "Číslo podmíněnosti"},
    {.name = "labelpodminenost", .kind = Kind::Label, .geometry = {160, 282, 264, 18}, .accessibleName = "Číslo podmíněnosti"},
    {.name = "captionuhel", .kind = Kind::Label, .geometry = {8, 302, 0, 0}, .text = "Nejmenší úhel přímek"},
    {.name = "labeluhel", .kind = Kind::Label, .geometry = {160, 302, 264, 18}, .accessibleName = "Nejmenší úhel přímek"},
    {.name = "captionvzdalenost", .kind = Kind::Label, .geometry = {8, 322, 0, 0}, .text = "Vzdálenost |T − c|"},
    {.name = "labelvzdalenost", .kind = Kind::Label, .geometry = {160, 322, 264, 18}, .accessibleName = "Vzdálenost |T − c|"},
    {.name = "captionsigmau", .kind = Kind::Label, .geometry = {8, 342, 0, 0}, .text = "Nejistota z σ"},
    {.name = "labelsigmau", .kind = Kind::Label, .geometry = {160, 342, 264, 48}, .accessibleName = "Nejistota z σ"},
    {.name = "captionsigmapolosirky", .kind = Kind::Label, .geometry = {8, 392, 0, 0}, .text = "Poloviční šířky 95 % z σ"},
    {.name = "labelsigmapolosirky", .kind = Kind::Label, .geometry = {160, 392, 264, 48}, .accessibleName = "Poloviční šířky 95 % z σ"},
    {.name = "captionsigmak95", .kind = Kind::Label, .geometry = {8, 442, 0, 0}, .text = "k (95 %) z σ"},
    {.name = "labelsigmak95", .kind = Kind::Label, .geometry = {160, 442, 264, 18}, .accessibleName = "k (95 %) z σ"},
    {.name = "captionrozptyl", .kind = Kind::Label, .geometry = {8, 462, 0, 0}, .text = "Test rozptylu"},
    {.name = "labelrozptyl", .kind = Kind::Label, .geometry = {160, 462, 264, 18}, .accessibleName = "Test rozptylu"},
    {.name = "labelvarovani", .kind = Kind::Label, .geometry = {8, 482, 416, 48}, .accessibleName = "Upozornění"},
    {.name = "captionprimka", .kind = Kind::Label, .geometry = {8, 534, 0, 0}, .text = "Přímka", .font = Bold(8)},
    {.name = "captionpouzit", .kind = Kind::Label, .geometry = {52, 534, 0, 0}, .text = "Použít", .font = Bold(8)},
    {.name = "captionreziduum", .kind = Kind::Label, .geometry = {124, 534, 0, 0}, .text = "Reziduum", .font = Bold(8)},
    {.name = "captionposun", .kind = Kind::Label, .geometry = {204, 534, 0, 0}, .text = "Posun c bez ní", .font = Bold(8)},
    {.name = "captionp", .kind = Kind::Label, .geometry = {300, 534, 0, 0}, .text = "P", .font = Bold(8)},
    {.name = "captionodlehla", .kind = Kind::Label, .geometry = {352, 534, 0, 0}, .text = "Odlehlá", .font = Bold(8)},
    {.name = "labelprimka1", .kind = Kind::Label, .geometry = {8, 556, 0, 0}, .text = "1", .row = 1, .accessibleName = "Přímka 1"},
    {.name = "checkpouzit1", .kind = Kind::CheckBox, .geometry = {52, 554, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 1, .accessibleName = "Použít přímku 1"},
    {.name = "labelreziduum1", .kind = Kind::Label, .geometry = {124, 556, 76, 18}, .row = 1, .accessibleName = "Reziduum přímky 1"},
    {.name = "labelposun1", .kind = Kind::Label, .geometry = {204, 556, 92, 18}, .row = 1, .accessibleName = "Posun c bez přímky 1"},
    {.name = "labelp1", .kind = Kind::Label, .geometry = {300, 556, 48, 18}, .row = 1, .accessibleName = "P přímky 1"},
    {.name = "labelodlehla1", .kind = Kind::Label, .geometry = {352, 556, 72, 18}, .row = 1, .accessibleName = "Odlehlost přímky 1"},
    {.name = "labelprimka2", .kind = Kind::Label, .geometry = {8, 578, 0, 0}, .text = "2", .row = 2, .accessibleName = "Přímka 2"},
    {.name = "checkpouzit2", .kind = Kind::CheckBox, .geometry = {52, 576, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 2, .accessibleName = "Použít přímku 2"},
    {.name = "labelreziduum2", .kind = Kind::Label, .geometry = {124, 578, 76, 18}, .row = 2, .accessibleName = "Reziduum přímky 2"},
    {.name = "labelposun2", .kind = Kind::Label, .geometry = {204, 578, 92, 18}, .row = 2, .accessibleName = "Posun c bez přímky 2"},
    {.name = "labelp2", .kind = Kind::Label, .geometry = {300, 578, 48, 18}, .row = 2, .accessibleName = "P přímky 2"},
    {.name = "labelodlehla2", .kind = Kind::Label, .geometry = {352, 578, 72, 18}, .row = 2, .accessibleName = "Odlehlost přímky 2"},
    {.name = "labelprimka3", .kind = Kind::Label, .geometry = {8, 600, 0, 0}, .text = "3", .row = 3, .accessibleName = "Přímka 3"},
    {.name = "checkpouzit3", .kind = Kind::CheckBox, .geometry = {52, 598, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 3, .accessibleName = "Použít přímku 3"},
    {.name = "labelreziduum3", .kind = Kind::Label, .geometry = {124, 600, 76, 18}, .row = 3, .accessibleName = "Reziduum přímky 3"},
    {.name = "labelposun3", .kind = Kind::Label, .geometry = {204, 600, 92, 18}, .row = 3, .accessibleName = "Posun c bez přímky 3"},
    {.name = "labelp3", .kind = Kind::Label, .geometry = {300, 600, 48, 18}, .row = 3, .accessibleName = "P přímky 3"},
    {.name = "labelodlehla3", .kind = Kind::Label, .geometry = {352, 600, 72, 18}, .row = 3, .accessibleName = "Odlehlost přímky 3"},
    {.name = "labelprimka4", .kind = Kind::Label, .geometry = {8, 622, 0, 0}, .text = "4", .row = 4, .accessibleName = "Přímka 4"},
    {.name = "checkpouzit4", .kind = Kind::CheckBox, .geometry = {52, 620, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 4, .accessibleName = "Použít přímku 4"},
    {.name = "labelreziduum4", .kind = Kind::Label, .geometry = {124, 622, 76, 18}, .row = 4, .accessibleName = "Reziduum přímky 4"},
    {.name = "labelposun4", .kind = Kind::Label, .geometry = {204, 622, 92, 18}, .row = 4, .accessibleName = "Posun c bez přímky 4"},
    {.name = "labelp4", .kind = Kind::Label, .geometry = {300, 622, 48, 18}, .row = 4, .accessibleName = "P přímky 4"},
    {.name = "labelodlehla4", .kind = Kind::Label, .geometry = {352, 622, 72, 18}, .row = 4, .accessibleName = "Odlehlost přímky 4"},
    {.name = "labelprimka5", .kind = Kind::Label, .geometry = {8, 644, 0, 0}, .text = "5", .row = 5, .accessibleName = "Přímka 5"},
    {.name = "checkpouzit5", .kind = Kind::CheckBox, .geometry = {52, 642, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 5, .accessibleName = "Použít přímku 5"},
    {.name = "labelreziduum5", .kind = Kind::Label, .geometry = {124, 644, 76, 18}, .row = 5, .accessibleName = "Reziduum přímky 5"},
    {.name = "labelposun5", .kind = Kind::Label, .geometry = {204, 644, 92, 18}, .row = 5, .accessibleName = "Posun c bez přímky 5"},
    {.name = "labelp5", .kind = Kind::Label, .geometry = {300, 644, 48, 18}, .row = 5, .accessibleName = "P přímky 5"},
    {.name = "labelodlehla5", .kind = Kind::Label, .geometry = {352, 644, 72, 18}, .row = 5, .accessibleName = "Odlehlost přímky 5"},
    {.name = "captionpopis", .kind = Kind::Label, .geometry = {8, 674, 0, 0}, .text = "Popis měření", .font = Bold(8)},
    {.name = "captionobjekt", .kind = Kind::Label, .geometry = {8, 699, 0, 0}, .text = "Objekt", .buddy = "editobjekt"},
    {.name = "editobjekt", .kind = Kind::Edit, .geometry = {120, 696, 304, 21}, .accessibleName = "Objekt"},
    {.name = "captionzakazka", .kind = Kind::Label, .geometry = {8, 725, 0, 0}, .text = "Číslo zakázky", .buddy = "editzakazka"},
    {.name = "editzakazka", .kind = Kind::Edit, .geometry = {120, 722, 304, 21}, .accessibleName = "Číslo zakázky"},
    {.name = "captionmeril", .kind = Kind::Label, .geometry = {8, 751, 0, 0}, .text = "Měřil", .buddy = "editmeril"},
    {.name = "editmeril", .kind = Kind::Edit, .geometry = {120, 748, 304, 21}, .accessibleName = "Měřil"},
    {.name = "captionpristroj", .kind = Kind::Label, .geometry = {8, 777, 0, 0}, .text = "Přístroj", .buddy = "editpristroj"},
    {.name = "editpristroj", .kind = Kind::Edit, .geometry = {120, 774, 304, 21}, .accessibleName = "Přístroj"},
    {.name = "captionteplota", .kind = Kind::Label, .geometry = {8, 803, 0, 0}, .text = "Teplota [°C]", .buddy = "editteplota"},
    {.name = "editteplota", .kind = Kind::Edit, .geometry = {120, 800, 304, 21}, .accessibleName = "Teplota [°C]"},
    {.name = "captionpoznamka", .kind = Kind::Label, .geometry = {8, 829, 0, 0}, .text = "Poznámka", .buddy = "editpoznamka"},
    {.name = "editpoznamka", .kind = Kind::Edit, .geometry = {120, 826, 304, 21}, .accessibleName = "Poznámka"},
};

constexpr ControlEntry kActions[] = {
    {.name = "buttonkopirovat", .kind = Kind::Button, .geometry = {8, 6, 204, 25}, .text = "Kopírovat"},
    {.name = "buttonobrazek", .kind = Kind::Button, .geometry = {220, 6, 204, 25}, .text = "Uložit obrázek..."},
    {.name = "buttonprotokol", .kind = Kind::Button, .geometry = {8, 38, 204, 25}, .text = "Uložit protokol (PDF)..."},
    {.name = "buttonmereni", .kind = Kind::Button, .geometry = {220, 38, 204, 25}, .text = "Uložit měření..."},
};
// clang-format on

} // namespace

std::span<const ControlEntry> ViewBar() {
    return kViewBar;
}

std::span<const ControlEntry> Panel() {
    return kPanel;
}

std::span<const ControlEntry> Actions() {
    return kActions;
}

} // namespace cogcalc::form3
