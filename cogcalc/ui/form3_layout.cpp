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

// The window lays these out (form3.cpp): the places below only order them.
// The value labels are given a size: a text of the analysis may hold three
// lines (one per coordinate).
constexpr ControlEntry kPanel[] = {
    {.name = "labelstav", .kind = Kind::Label, .geometry = {8, 8, 460, 32}, .accessibleName = "Stav analýzy"},
    {.name = "captionjednotka", .kind = Kind::Label, .geometry = {8, 46, 0, 0}, .text = "Jednotka", .buddy = "editjednotka"},
    {.name = "editjednotka", .kind = Kind::Edit, .geometry = {196, 44, 60, 21}, .text = "mm", .accessibleName = "Jednotka"},
    {.name = "captionsigma", .kind = Kind::Label, .geometry = {8, 72, 0, 0}, .text = "Nejistota měření bodu σ", .buddy = "editsigma"},
    {.name = "editsigma", .kind = Kind::Edit, .geometry = {196, 70, 100, 21}, .accessibleName = "Nejistota měření bodu σ"},
    {.name = "captioncentrum", .kind = Kind::Label, .geometry = {8, 102, 0, 0}, .text = "Těžiště MNČ c"},
    {.name = "labelcentrum", .kind = Kind::Label, .geometry = {196, 102, 272, 48}, .accessibleName = "Těžiště MNČ c"},
    {.name = "captionu", .kind = Kind::Label, .geometry = {8, 154, 0, 0}, .text = "Nejistota u"},
    {.name = "labelu", .kind = Kind::Label, .geometry = {196, 154, 272, 18}, .accessibleName = "Nejistota u"},
    {.name = "captionpolosirky", .kind = Kind::Label, .geometry = {8, 176, 0, 0}, .text = "Poloviční šířky 95 % (k·u)"},
    {.name = "labelpolosirky", .kind = Kind::Label, .geometry = {196, 176, 272, 64}, .accessibleName = "Poloviční šířky 95 % (k·u)"},
    {.name = "captions0", .kind = Kind::Label, .geometry = {8, 244, 0, 0}, .text = "s0"},
    {.name = "labels0", .kind = Kind::Label, .geometry = {196, 244, 272, 18}, .accessibleName = "s0"},
    {.name = "captionnu", .kind = Kind::Label, .geometry = {8, 266, 0, 0}, .text = "Stupně volnosti ν"},
    {.name = "labelnu", .kind = Kind::Label, .geometry = {196, 266, 272, 18}, .accessibleName = "Stupně volnosti ν"},
    {.name = "captionk95", .kind = Kind::Label, .geometry = {8, 288, 0, 0}, .text = "k (95 %)"},
    {.name = "labelk95", .kind = Kind::Label, .geometry = {196, 288, 272, 18}, .accessibleName = "k (95 %)"},
    {.name = "captionpodminenost", .kind = Kind::Label, .geometry = {8, 310, 0, 0}, .text = "Číslo podmíněnosti"},
    {.name = "labelpodminenost", .kind = Kind::Label, .geometry = {196, 310, 272, 18}, .accessibleName = "Číslo podmíněnosti"},
    {.name = "captionuhel", .kind = Kind::Label, .geometry = {8, 332, 0, 0}, .text = "Nejmenší úhel přímek"},
    {.name = "labeluhel", .kind = Kind::Label, .geometry = {196, 332, 272, 18}, .accessibleName = "Nejmenší úhel přímek"},
    {.name = "captionvzdalenost", .kind = Kind::Label, .geometry = {8, 354, 0, 0}, .text = "Vzdálenost |T − c|"},
    {.name = "labelvzdalenost", .kind = Kind::Label, .geometry = {196, 354, 272, 18}, .accessibleName = "Vzdálenost |T − c|"},
    {.name = "captionsigmau", .kind = Kind::Label, .geometry = {8, 376, 0, 0}, .text = "Nejistota z σ"},
    {.name = "labelsigmau", .kind = Kind::Label, .geometry = {196, 376, 272, 32}, .accessibleName = "Nejistota z σ"},
    {.name = "captionsigmapolosirky", .kind = Kind::Label, .geometry = {8, 412, 0, 0}, .text = "Poloviční šířky 95 % z σ"},
    {.name = "labelsigmapolosirky", .kind = Kind::Label, .geometry = {196, 412, 272, 64}, .accessibleName = "Poloviční šířky 95 % z σ"},
    {.name = "captionsigmak95", .kind = Kind::Label, .geometry = {8, 480, 0, 0}, .text = "k (95 %) z σ"},
    {.name = "labelsigmak95", .kind = Kind::Label, .geometry = {196, 480, 272, 18}, .accessibleName = "k (95 %) z σ"},
    {.name = "captionrozptyl", .kind = Kind::Label, .geometry = {8, 502, 0, 0}, .text = "Test rozptylu"},
    {.name = "labelrozptyl", .kind = Kind::Label, .geometry = {196, 502, 272, 32}, .accessibleName = "Test rozptylu"},
    {.name = "labelvarovani", .kind = Kind::Label, .geometry = {8, 538, 460, 64}, .accessibleName = "Upozornění"},
    {.name = "labelprimka1", .kind = Kind::Label, .geometry = {8, 628, 0, 0}, .text = "1", .row = 1, .accessibleName = "Přímka 1"},
    {.name = "checkpouzit1", .kind = Kind::CheckBox, .geometry = {52, 626, 20, 20}, .start = Start::Ticked, .row = 1, .accessibleName = "Použít přímku 1"},
    {.name = "labelprimka2", .kind = Kind::Label, .geometry = {8, 650, 0, 0}, .text = "2", .row = 2, .accessibleName = "Přímka 2"},
    {.name = "checkpouzit2", .kind = Kind::CheckBox, .geometry = {52, 648, 20, 20}, .start = Start::Ticked, .row = 2, .accessibleName = "Použít přímku 2"},
    {.name = "labelprimka3", .kind = Kind::Label, .geometry = {8, 672, 0, 0}, .text = "3", .row = 3, .accessibleName = "Přímka 3"},
    {.name = "checkpouzit3", .kind = Kind::CheckBox, .geometry = {52, 670, 20, 20}, .start = Start::Ticked, .row = 3, .accessibleName = "Použít přímku 3"},
    {.name = "labelprimka4", .kind = Kind::Label, .geometry = {8, 694, 0, 0}, .text = "4", .row = 4, .accessibleName = "Přímka 4"},
    {.name = "checkpouzit4", .kind = Kind::CheckBox, .geometry = {52, 692, 20, 20}, .start = Start::Ticked, .row = 4, .accessibleName = "Použít přímku 4"},
    {.name = "labelprimka5", .kind = Kind::Label, .geometry = {8, 716, 0, 0}, .text = "5", .row = 5, .accessibleName = "Přímka 5"},
    {.name = "checkpouzit5", .kind = Kind::CheckBox, .geometry = {52, 714, 20, 20}, .start = Start::Ticked, .row = 5, .accessibleName = "Použít přímku 5"},
    {.name = "captionpopis", .kind = Kind::Label, .geometry = {8, 746, 0, 0}, .text = "Popis měření", .font = Bold(8)},
    {.name = "captionobjekt", .kind = Kind::Label, .geometry = {8, 771, 0, 0}, .text = "Objekt", .buddy = "editobjekt"},
    {.name = "editobjekt", .kind = Kind::Edit, .geometry = {120, 768, 348, 21}, .accessibleName = "Objekt"},
    {.name = "captionzakazka", .kind = Kind::Label, .geometry = {8, 797, 0, 0}, .text = "Číslo zakázky", .buddy = "editzakazka"},
    {.name = "editzakazka", .kind = Kind::Edit, .geometry = {120, 794, 348, 21}, .accessibleName = "Číslo zakázky"},
    {.name = "captionmeril", .kind = Kind::Label, .geometry = {8, 823, 0, 0}, .text = "Měřil", .buddy = "editmeril"},
    {.name = "editmeril", .kind = Kind::Edit, .geometry = {120, 820, 348, 21}, .accessibleName = "Měřil"},
    {.name = "captionpristroj", .kind = Kind::Label, .geometry = {8, 849, 0, 0}, .text = "Přístroj", .buddy = "editpristroj"},
    {.name = "editpristroj", .kind = Kind::Edit, .geometry = {120, 846, 348, 21}, .accessibleName = "Přístroj"},
    {.name = "captionteplota", .kind = Kind::Label, .geometry = {8, 875, 0, 0}, .text = "Teplota [°C]", .buddy = "editteplota"},
    {.name = "editteplota", .kind = Kind::Edit, .geometry = {120, 872, 348, 21}, .accessibleName = "Teplota [°C]"},
    {.name = "captionpoznamka", .kind = Kind::Label, .geometry = {8, 901, 0, 0}, .text = "Poznámka", .buddy = "editpoznamka"},
    {.name = "editpoznamka", .kind = Kind::Edit, .geometry = {120, 898, 348, 21}, .accessibleName = "Poznámka"},
    {.name = "captionzakaznik", .kind = Kind::Label, .geometry = {8, 927, 0, 0}, .text = "Zákazník", .buddy = "editzakaznik"},
    {.name = "editzakaznik", .kind = Kind::Edit, .geometry = {120, 924, 348, 21}, .accessibleName = "Zákazník"},
    {.name = "captionprotokolcislo", .kind = Kind::Label, .geometry = {8, 953, 0, 0}, .text = "Číslo protokolu", .buddy = "editprotokolcislo"},
    {.name = "editprotokolcislo", .kind = Kind::Edit, .geometry = {120, 950, 348, 21}, .accessibleName = "Číslo protokolu"},
    {.name = "captiondatum", .kind = Kind::Label, .geometry = {8, 979, 0, 0}, .text = "Datum měření", .buddy = "editdatum"},
    {.name = "editdatum", .kind = Kind::Edit, .geometry = {120, 976, 348, 21}, .accessibleName = "Datum měření"},
    {.name = "captionsystem", .kind = Kind::Label, .geometry = {8, 1005, 0, 0}, .text = "Souřadnicový systém", .buddy = "editsystem"},
    {.name = "editsystem", .kind = Kind::Edit, .geometry = {120, 1002, 348, 21}, .accessibleName = "Souřadnicový systém"},
};

constexpr ControlEntry kActions[] = {
    {.name = "buttonkopirovat", .kind = Kind::Button, .geometry = {8, 6, 228, 25}, .text = "Kopírovat"},
    {.name = "buttonobrazek", .kind = Kind::Button, .geometry = {240, 6, 228, 25}, .text = "Uložit obrázek..."},
    {.name = "buttonprotokol", .kind = Kind::Button, .geometry = {8, 38, 228, 25}, .text = "Uložit protokol (PDF)..."},
    {.name = "buttonmereni", .kind = Kind::Button, .geometry = {240, 38, 228, 25}, .text = "Uložit měření..."},
    {.name = "buttonotevrit", .kind = Kind::Button, .geometry = {240, 70, 228, 25}, .text = "Otevřít měření..."},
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
