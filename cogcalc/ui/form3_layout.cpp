/*
 * Holds the layout of the analysis window as three constant tables, for the view bar, the panel
 * and the action buttons, and hands each out as a span. Nothing is created or computed here: a row
 * only states a control's name, kind, place, first text and, where it needs them, its font, ticked
 * state, line number, buddy and accessible name. Each table counts its coordinates from its own
 * corner, so all three begin near (8, 5). The tables are private to this source, so the three
 * functions are the only way to them, and these can be called at any time and in any order.
 */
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
    {.name = "captionprimka", .kind = Kind::Label, .geometry = {8, 606, 0, 0}, .text = "Přímka", .font = Bold(8)},
    {.name = "captionpouzit", .kind = Kind::Label, .geometry = {52, 606, 0, 0}, .text = "Použít", .font = Bold(8)},
    {.name = "captionreziduum", .kind = Kind::Label, .geometry = {124, 606, 0, 0}, .text = "Reziduum", .font = Bold(8)},
    {.name = "captionposun", .kind = Kind::Label, .geometry = {220, 606, 0, 0}, .text = "Posun c bez ní", .font = Bold(8)},
    {.name = "captionp", .kind = Kind::Label, .geometry = {330, 606, 0, 0}, .text = "P", .font = Bold(8)},
    {.name = "captionodlehla", .kind = Kind::Label, .geometry = {392, 606, 0, 0}, .text = "Odlehlá", .font = Bold(8)},
    {.name = "labelprimka1", .kind = Kind::Label, .geometry = {8, 628, 0, 0}, .text = "1", .row = 1, .accessibleName = "Přímka 1"},
    {.name = "checkpouzit1", .kind = Kind::CheckBox, .geometry = {52, 626, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 1, .accessibleName = "Použít přímku 1"},
    {.name = "labelreziduum1", .kind = Kind::Label, .geometry = {124, 628, 92, 18}, .row = 1, .accessibleName = "Reziduum přímky 1"},
    {.name = "labelposun1", .kind = Kind::Label, .geometry = {220, 628, 106, 18}, .row = 1, .accessibleName = "Posun c bez přímky 1"},
    {.name = "labelp1", .kind = Kind::Label, .geometry = {330, 628, 58, 18}, .row = 1, .accessibleName = "P přímky 1"},
    {.name = "labelodlehla1", .kind = Kind::Label, .geometry = {392, 628, 76, 18}, .row = 1, .accessibleName = "Odlehlost přímky 1"},
    {.name = "labelprimka2", .kind = Kind::Label, .geometry = {8, 650, 0, 0}, .text = "2", .row = 2, .accessibleName = "Přímka 2"},
    {.name = "checkpouzit2", .kind = Kind::CheckBox, .geometry = {52, 648, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 2, .accessibleName = "Použít přímku 2"},
    {.name = "labelreziduum2", .kind = Kind::Label, .geometry = {124, 650, 92, 18}, .row = 2, .accessibleName = "Reziduum přímky 2"},
    {.name = "labelposun2", .kind = Kind::Label, .geometry = {220, 650, 106, 18}, .row = 2, .accessibleName = "Posun c bez přímky 2"},
    {.name = "labelp2", .kind = Kind::Label, .geometry = {330, 650, 58, 18}, .row = 2, .accessibleName = "P přímky 2"},
    {.name = "labelodlehla2", .kind = Kind::Label, .geometry = {392, 650, 76, 18}, .row = 2, .accessibleName = "Odlehlost přímky 2"},
    {.name = "labelprimka3", .kind = Kind::Label, .geometry = {8, 672, 0, 0}, .text = "3", .row = 3, .accessibleName = "Přímka 3"},
    {.name = "checkpouzit3", .kind = Kind::CheckBox, .geometry = {52, 670, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 3, .accessibleName = "Použít přímku 3"},
    {.name = "labelreziduum3", .kind = Kind::Label, .geometry = {124, 672, 92, 18}, .row = 3, .accessibleName = "Reziduum přímky 3"},
    {.name = "labelposun3", .kind = Kind::Label, .geometry = {220, 672, 106, 18}, .row = 3, .accessibleName = "Posun c bez přímky 3"},
    {.name = "labelp3", .kind = Kind::Label, .geometry = {330, 672, 58, 18}, .row = 3, .accessibleName = "P přímky 3"},
    {.name = "labelodlehla3", .kind = Kind::Label, .geometry = {392, 672, 76, 18}, .row = 3, .accessibleName = "Odlehlost přímky 3"},
    {.name = "labelprimka4", .kind = Kind::Label, .geometry = {8, 694, 0, 0}, .text = "4", .row = 4, .accessibleName = "Přímka 4"},
    {.name = "checkpouzit4", .kind = Kind::CheckBox, .geometry = {52, 692, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 4, .accessibleName = "Použít přímku 4"},
    {.name = "labelreziduum4", .kind = Kind::Label, .geometry = {124, 694, 92, 18}, .row = 4, .accessibleName = "Reziduum přímky 4"},
    {.name = "labelposun4", .kind = Kind::Label, .geometry = {220, 694, 106, 18}, .row = 4, .accessibleName = "Posun c bez přímky 4"},
    {.name = "labelp4", .kind = Kind::Label, .geometry = {330, 694, 58, 18}, .row = 4, .accessibleName = "P přímky 4"},
    {.name = "labelodlehla4", .kind = Kind::Label, .geometry = {392, 694, 76, 18}, .row = 4, .accessibleName = "Odlehlost přímky 4"},
    {.name = "labelprimka5", .kind = Kind::Label, .geometry = {8, 716, 0, 0}, .text = "5", .row = 5, .accessibleName = "Přímka 5"},
    {.name = "checkpouzit5", .kind = Kind::CheckBox, .geometry = {52, 714, 68, 20}, .text = "Použít", .start = Start::Ticked, .row = 5, .accessibleName = "Použít přímku 5"},
    {.name = "labelreziduum5", .kind = Kind::Label, .geometry = {124, 716, 92, 18}, .row = 5, .accessibleName = "Reziduum přímky 5"},
    {.name = "labelposun5", .kind = Kind::Label, .geometry = {220, 716, 106, 18}, .row = 5, .accessibleName = "Posun c bez přímky 5"},
    {.name = "labelp5", .kind = Kind::Label, .geometry = {330, 716, 58, 18}, .row = 5, .accessibleName = "P přímky 5"},
    {.name = "labelodlehla5", .kind = Kind::Label, .geometry = {392, 716, 76, 18}, .row = 5, .accessibleName = "Odlehlost přímky 5"},
    {.name = "captionspolehlivost", .kind = Kind::Label, .geometry = {8, 746, 0, 0}, .text = "Přímka", .font = Bold(8)},
    {.name = "captionvaha", .kind = Kind::Label, .geometry = {52, 746, 0, 0}, .text = "Váha", .font = Bold(8)},
    {.name = "captionredundance", .kind = Kind::Label, .geometry = {124, 746, 0, 0}, .text = "Redundance", .font = Bold(8)},
    {.name = "captionmdb", .kind = Kind::Label, .geometry = {220, 746, 0, 0}, .text = "MDB", .font = Bold(8)},
    {.name = "captionvlivmdb", .kind = Kind::Label, .geometry = {330, 746, 0, 0}, .text = "Vliv MDB na c", .font = Bold(8)},
    {.name = "labelspolehlivost1", .kind = Kind::Label, .geometry = {8, 768, 0, 0}, .text = "1", .row = 1, .accessibleName = "Přímka 1, spolehlivost"},
    {.name = "labelvaha1", .kind = Kind::Label, .geometry = {52, 768, 68, 18}, .row = 1, .accessibleName = "Váha přímky 1"},
    {.name = "labelredundance1", .kind = Kind::Label, .geometry = {124, 768, 92, 18}, .row = 1, .accessibleName = "Redundance přímky 1"},
    {.name = "labelmdb1", .kind = Kind::Label, .geometry = {220, 768, 106, 18}, .row = 1, .accessibleName = "MDB přímky 1"},
    {.name = "labelvlivmdb1", .kind = Kind::Label, .geometry = {330, 768, 138, 18}, .row = 1, .accessibleName = "Vliv MDB přímky 1 na c"},
    {.name = "labelspolehlivost2", .kind = Kind::Label, .geometry = {8, 790, 0, 0}, .text = "2", .row = 2, .accessibleName = "Přímka 2, spolehlivost"},
    {.name = "labelvaha2", .kind = Kind::Label, .geometry = {52, 790, 68, 18}, .row = 2, .accessibleName = "Váha přímky 2"},
    {.name = "labelredundance2", .kind = Kind::Label, .geometry = {124, 790, 92, 18}, .row = 2, .accessibleName = "Redundance přímky 2"},
    {.name = "labelmdb2", .kind = Kind::Label, .geometry = {220, 790, 106, 18}, .row = 2, .accessibleName = "MDB přímky 2"},
    {.name = "labelvlivmdb2", .kind = Kind::Label, .geometry = {330, 790, 138, 18}, .row = 2, .accessibleName = "Vliv MDB přímky 2 na c"},
    {.name = "labelspolehlivost3", .kind = Kind::Label, .geometry = {8, 812, 0, 0}, .text = "3", .row = 3, .accessibleName = "Přímka 3, spolehlivost"},
    {.name = "labelvaha3", .kind = Kind::Label, .geometry = {52, 812, 68, 18}, .row = 3, .accessibleName = "Váha přímky 3"},
    {.name = "labelredundance3", .kind = Kind::Label, .geometry = {124, 812, 92, 18}, .row = 3, .accessibleName = "Redundance přímky 3"},
    {.name = "labelmdb3", .kind = Kind::Label, .geometry = {220, 812, 106, 18}, .row = 3, .accessibleName = "MDB přímky 3"},
    {.name = "labelvlivmdb3", .kind = Kind::Label, .geometry = {330, 812, 138, 18}, .row = 3, .accessibleName = "Vliv MDB přímky 3 na c"},
    {.name = "labelspolehlivost4", .kind = Kind::Label, .geometry = {8, 834, 0, 0}, .text = "4", .row = 4, .accessibleName = "Přímka 4, spolehlivost"},
    {.name = "labelvaha4", .kind = Kind::Label, .geometry = {52, 834, 68, 18}, .row = 4, .accessibleName = "Váha přímky 4"},
    {.name = "labelredundance4", .kind = Kind::Label, .geometry = {124, 834, 92, 18}, .row = 4, .accessibleName = "Redundance přímky 4"},
    {.name = "labelmdb4", .kind = Kind::Label, .geometry = {220, 834, 106, 18}, .row = 4, .accessibleName = "MDB přímky 4"},
    {.name = "labelvlivmdb4", .kind = Kind::Label, .geometry = {330, 834, 138, 18}, .row = 4, .accessibleName = "Vliv MDB přímky 4 na c"},
    {.name = "labelspolehlivost5", .kind = Kind::Label, .geometry = {8, 856, 0, 0}, .text = "5", .row = 5, .accessibleName = "Přímka 5, spolehlivost"},
    {.name = "labelvaha5", .kind = Kind::Label, .geometry = {52, 856, 68, 18}, .row = 5, .accessibleName = "Váha přímky 5"},
    {.name = "labelredundance5", .kind = Kind::Label, .geometry = {124, 856, 92, 18}, .row = 5, .accessibleName = "Redundance přímky 5"},
    {.name = "labelmdb5", .kind = Kind::Label, .geometry = {220, 856, 106, 18}, .row = 5, .accessibleName = "MDB přímky 5"},
    {.name = "labelvlivmdb5", .kind = Kind::Label, .geometry = {330, 856, 138, 18}, .row = 5, .accessibleName = "Vliv MDB přímky 5 na c"},
    {.name = "captionpopis", .kind = Kind::Label, .geometry = {8, 878, 0, 0}, .text = "Popis měření", .font = Bold(8)},
    {.name = "captionobjekt", .kind = Kind::Label, .geometry = {8, 903, 0, 0}, .text = "Objekt", .buddy = "editobjekt"},
    {.name = "editobjekt", .kind = Kind::Edit, .geometry = {120, 900, 348, 21}, .accessibleName = "Objekt"},
    {.name = "captionzakazka", .kind = Kind::Label, .geometry = {8, 929, 0, 0}, .text = "Číslo zakázky", .buddy = "editzakazka"},
    {.name = "editzakazka", .kind = Kind::Edit, .geometry = {120, 926, 348, 21}, .accessibleName = "Číslo zakázky"},
    {.name = "captionmeril", .kind = Kind::Label, .geometry = {8, 955, 0, 0}, .text = "Měřil", .buddy = "editmeril"},
    {.name = "editmeril", .kind = Kind::Edit, .geometry = {120, 952, 348, 21}, .accessibleName = "Měřil"},
    {.name = "captionpristroj", .kind = Kind::Label, .geometry = {8, 981, 0, 0}, .text = "Přístroj", .buddy = "editpristroj"},
    {.name = "editpristroj", .kind = Kind::Edit, .geometry = {120, 978, 348, 21}, .accessibleName = "Přístroj"},
    {.name = "captionteplota", .kind = Kind::Label, .geometry = {8, 1007, 0, 0}, .text = "Teplota [°C]", .buddy = "editteplota"},
    {.name = "editteplota", .kind = Kind::Edit, .geometry = {120, 1004, 348, 21}, .accessibleName = "Teplota [°C]"},
    {.name = "captionpoznamka", .kind = Kind::Label, .geometry = {8, 1033, 0, 0}, .text = "Poznámka", .buddy = "editpoznamka"},
    {.name = "editpoznamka", .kind = Kind::Edit, .geometry = {120, 1030, 348, 21}, .accessibleName = "Poznámka"},
};

// Two columns of equal buttons: 8 + 228 ends at 236, a gap of 4 leads to 240, and 240 + 228 ends
// at 468, the right edge that the panel's widest rows also keep (8 + 460, 196 + 272). A wider
// button or a longer translation has to fit within 228 or both columns move. The second row starts
// at 38, which leaves 7 below the first (6 + 25 = 31). The captions ending in dots belong to the
// saves, which first ask for a path; copying asks nothing, so its caption has none. Names match
// the TForm3 slots, as buttonmereni does buttonmereniClick.
constexpr ControlEntry kActions[] = {
    {.name = "buttonkopirovat", .kind = Kind::Button, .geometry = {8, 6, 228, 25}, .text = "Kopírovat"},
    {.name = "buttonobrazek", .kind = Kind::Button, .geometry = {240, 6, 228, 25}, .text = "Uložit obrázek..."},
    {.name = "buttonprotokol", .kind = Kind::Button, .geometry = {8, 38, 228, 25}, .text = "Uložit protokol (PDF)..."},
    {.name = "buttonmereni", .kind = Kind::Button, .geometry = {240, 38, 228, 25}, .text = "Uložit měření..."},
};
// clang-format on

} // namespace

// The span points into a constexpr array of static storage, so it stays valid for the whole run
// and the caller owns and frees nothing. The four view buttons are 96 wide and step by 100, which
// leaves 4 between them (8 + 96 = 104, the next at 108). The check boxes are 21 high at y 7 and
// the buttons 25 high at y 5, so both have their middle at 17.5; a change of one height needs a
// new y to keep them level. Only the legend asks for Start::Ticked, so the window opens with it
// drawn and the grid left to the default state.
std::span<const ControlEntry> ViewBar() {
    return kViewBar;
}

std::span<const ControlEntry> Panel() {
    return kPanel;
}

// The length travels with the span, so a row added to or taken from the table reaches the caller
// without a count to update here. Rows are listed in reading order, left to right and then down,
// in this table as in the view bar; Qt's default Tab order is the order in which widgets are
// created, so a row put out of place can make the focus jump when the controls are built in table
// order. The fields of a row are designated initializers, which C++ accepts only in the order the
// struct declares them; a field left out takes its default.
std::span<const ControlEntry> Actions() {
    return kActions;
}

} // namespace cogcalc::form3
