#include "cogcalc/ui/form1_layout.h"

#include "cogcalc/core/coordinate_fields.h"

namespace cogcalc::form1 {
namespace {

std::string EditName(int number) {
    return "Edit" + std::to_string(number);
}
std::string LabelName(int number) {
    return "Label" + std::to_string(number);
}

ControlLayout Label(std::string name, int left, int top, std::string text, int points = 8,
                    bool bold = false, bool shown = true) {
    return {std::move(name), Kind::Label, left, top, 0, 0, std::move(text), points, bold, 0, shown};
}

ControlLayout Control(std::string name, Kind kind, int left, int top, int width, int height,
                      std::string text, bool shown = true) {
    return {std::move(name), kind, left, top, width, height, std::move(text), 8, false, 0, shown};
}

// The labels of one suspension: its heading and its point A and B rows.
struct SuspensionLabels {
    int heading, pointA, pointB;
};
constexpr std::array<SuspensionLabels, cogcalc::kSuspensionSlots> kSuspensionLabels = {{
    {12, 4, 5},
    {13, 6, 7},
    {14, 8, 9},
    {15, 10, 11},
    {20, 18, 19},
}};

constexpr std::array<int, 3> kColumnLeft = {648, 752, 864};
constexpr std::array<const char*, 3> kColumnText = {"Edit1", "Edit2", "Edit3"};
constexpr int kRowPitch = 80;

void AddGrid(std::vector<ControlLayout>& controls) {
    for (int s = 0; s < cogcalc::kSuspensionSlots; ++s) {
        const int k = s + 1;
        const bool shown = k <= 2;
        const int shift = kRowPitch * s;
        const SuspensionLabels& labels = kSuspensionLabels[s];

        ControlLayout heading = Label(LabelName(labels.heading), 480, 56 + shift,
                                      "Zavěšení č. " + std::to_string(k), 10, true, shown);
        heading.suspension = k;
        controls.push_back(heading);

        for (int point = 0; point < 2; ++point) {
            const int top = (point == 0 ? 40 : 72) + shift;
            ControlLayout label = Label(LabelName(point == 0 ? labels.pointA : labels.pointB), 600,
                                        top, point == 0 ? "Bod č. 1" : "Bod č. 2", 8, false, shown);
            label.suspension = k;
            controls.push_back(label);
            for (int column = 0; column < 3; ++column) {
                const int field = s * cogcalc::kFieldsPerSuspension + point * 3 + column;
                ControlLayout edit =
                    Control(EditName(cogcalc::CoordinateFieldEditNumber(field)), Kind::Edit,
                            kColumnLeft[column], top, 65, 21, kColumnText[column], shown);
                edit.suspension = k;
                controls.push_back(edit);
            }
        }
    }
}

} // namespace

std::vector<ControlLayout> Controls() {
    const std::string blanks19(19, ' ');
    std::vector<ControlLayout> controls = {
        Label("Label16", 48, 16, "Počet naměřených zavěšení:"),
        Control("ComboBox1", Kind::ComboBox, 200, 16, 65, 21, "zvolte..."),
        Control("Button2", Kind::Button, 48, 48, 217, 25, "Spočítej polohu těžiště"),
        Label("finalvystup", 48, 104, blanks19, 14, true),
        Label("dilcivysledky", 48, 152, "Dílčí výsledky:", 8, true, false),
        Label("vystup", 48, 176, std::string(26, ' ')),
        Label("odchylky", 48, 336, "Odchylky dílčích bodů od těžiště", 8, true, false),
        Label("Label17", 51, 368, blanks19),
        Label("Label21", 48, 520, "Odchylky přímek zavěšení od těžiště", 8, true, false),
        Label("Label22", 51, 552, blanks19),
        Label("Label1", 673, 16, "x", 12, true),
        Label("Label2", 776, 16, "y", 12, true),
        Label("Label3", 893, 16, "z", 12, true),
        Control("Edit25", Kind::Edit, 560, 504, 193, 21, "vstup.dat"),
        Control("Button3", Kind::Button, 760, 504, 17, 25, "..."),
        Control("Button1", Kind::Button, 792, 504, 145, 25, "Načti souřadnice ze souboru"),
        Control("buttonuloz", Kind::Button, 792, 560, 145, 25, "Ulož výsledky...", false),
    };
    AddGrid(controls);
    return controls;
}

std::vector<std::string> TabOrder() {
    std::vector<std::string> order;
    auto edits = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            order.push_back(EditName(n));
    };
    edits(1, 18);
    order.push_back("ComboBox1");
    edits(19, 24);
    order.push_back("Button1");
    order.push_back("Edit25");
    order.push_back("Button2");
    edits(26, 31);
    order.push_back("Button3");
    order.push_back("buttonuloz");
    return order;
}

} // namespace cogcalc::form1
