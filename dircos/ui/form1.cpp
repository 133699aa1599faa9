/*
 * Builds the window from a table of controls and, on each button click, turns the typed texts into
 * shown results. The table's names tie the parts together: the constructor creates the controls
 * from it, then looks up by name the ones the class works with and keeps the edit fields as
 * members. A click passes nine raw texts to the computation, which answers through the CosinesView
 * interface; ResultFields implements it and forwards each text to its field.
 */
#include "dircos/ui/form1.h"

#include "common/gui/application.h"
#include "common/gui/keyboard.h"
#include "common/gui/outer_size.h"
#include "common/gui/window_builder.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"
#include "dircos/core/direction_cosines.h"
#include "dircos/ui/result_field.h"

#include <QLineEdit>
#include <QPushButton>

namespace dircos {
namespace {

using common::ControlEntry;
using common::Kind;

// In tab order; the labels, which take no focus, last. Each "Cos" label names
// the result field beside it.
// clang-format off
constexpr ControlEntry kControls[] = {
    {.name = "Edit1", .kind = Kind::Edit, .geometry = {24, 16, 73, 21}, .text = "Edit1", .accessibleName = "P1 x"},
    {.name = "Edit2", .kind = Kind::Edit, .geometry = {120, 16, 73, 21}, .text = "Edit1", .accessibleName = "P1 y"},
    {.name = "Edit3", .kind = Kind::Edit, .geometry = {216, 16, 73, 21}, .text = "Edit1", .accessibleName = "P1 z"},
    {.name = "Edit4", .kind = Kind::Edit, .geometry = {24, 48, 73, 21}, .text = "Edit1", .accessibleName = "P2 x"},
    {.name = "Edit5", .kind = Kind::Edit, .geometry = {120, 48, 73, 21}, .text = "Edit1", .accessibleName = "P2 y"},
    {.name = "Edit6", .kind = Kind::Edit, .geometry = {216, 48, 73, 21}, .text = "Edit1", .accessibleName = "P2 z"},
    {"Button_run", Kind::Button, {24, 96, 265, 25}, "Spočítej směrové cosiny"},
    {.name = "Edit7", .kind = Kind::Edit, .geometry = {168, 200, 113, 21}, .text = "", .accessibleName = "Cos alfa"},
    {.name = "Edit8", .kind = Kind::Edit, .geometry = {168, 232, 113, 21}, .text = "", .accessibleName = "Cos beta"},
    {.name = "Edit9", .kind = Kind::Edit, .geometry = {168, 264, 113, 21}, .text = "", .accessibleName = "Cos gamma"},
    {.name = "Edit10", .kind = Kind::Edit, .geometry = {32, 128, 73, 21}, .text = "Edit1", .accessibleName = "Q x"},
    {.name = "Edit11", .kind = Kind::Edit, .geometry = {128, 128, 73, 21}, .text = "Edit1", .accessibleName = "Q y"},
    {.name = "Edit12", .kind = Kind::Edit, .geometry = {224, 128, 73, 21}, .text = "Edit1", .accessibleName = "Q z"},
    {.name = "Edit13", .kind = Kind::Edit, .geometry = {96, 312, 137, 21}, .text = "Edit13", .accessibleName = "Vzdálenost bodu Q"},
    {"Label1", Kind::Label, {24, 208, 3, 13}, ""},
    {.name = "Label2", .kind = Kind::Label, .geometry = {88, 200, 38, 13}, .text = "Cos alfa", .buddy = "Edit7"},
    {.name = "Label3", .kind = Kind::Label, .geometry = {88, 232, 42, 13}, .text = "Cos beta", .buddy = "Edit8"},
    {.name = "Label4", .kind = Kind::Label, .geometry = {88, 264, 55, 13}, .text = "Cos gamma", .buddy = "Edit9"},
};
// clang-format on

// Writes the results into the result fields, in the order the computation
// produces them.
class ResultFields : public CosinesView {
  public:
    // The four parameters share one type, so the compiler accepts them in the wrong order; callers
    // must keep to alpha, beta, gamma, distance.
    ResultFields(QLineEdit* alpha, QLineEdit* beta, QLineEdit* gamma, QLineEdit* distance)
        : alpha_(alpha), beta_(beta), gamma_(gamma), distance_(distance) {}

    void ShowCosines(const std::string& alpha, const std::string& beta,
                     const std::string& gamma) override {
        Show(alpha_, alpha);
        Show(beta_, beta);
        Show(gamma_, gamma);
    }

    void ShowDistance(const std::string& distance) override { Show(distance_, distance); }

  private:
    // The text is read as UTF-8, the encoding toStdString produces for the inputs. Going through
    // ShowResultText instead of setText keeps the first digits in view and gives a number too wide
    // for its field a tooltip.
    static void Show(QLineEdit* field, const std::string& text) {
        ShowResultText(field, QString::fromStdString(text));
    }

    // Borrowed pointers: this class deletes none of them, and an instance lives only for one
    // click.
    QLineEdit* alpha_;
    QLineEdit* beta_;
    QLineEdit* gamma_;
    QLineEdit* distance_;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Výpočet směrových cosinů"));
    common::ApplyFormStyle(this);

    // Created in tab order, so the first field takes the focus at start.
    const common::WindowControls controls = common::BuildControls(this, kControls);
    // The names must match those in kControls, so renaming a control means changing both places.
    edit1_ = controls.get<QLineEdit>("Edit1");
    edit2_ = controls.get<QLineEdit>("Edit2");
    edit3_ = controls.get<QLineEdit>("Edit3");
    edit4_ = controls.get<QLineEdit>("Edit4");
    edit5_ = controls.get<QLineEdit>("Edit5");
    edit6_ = controls.get<QLineEdit>("Edit6");
    edit10_ = controls.get<QLineEdit>("Edit10");
    edit11_ = controls.get<QLineEdit>("Edit11");
    edit12_ = controls.get<QLineEdit>("Edit12");
    edit7_ = controls.get<QLineEdit>("Edit7");
    edit8_ = controls.get<QLineEdit>("Edit8");
    edit9_ = controls.get<QLineEdit>("Edit9");
    edit13_ = controls.get<QLineEdit>("Edit13");

    auto* buttonRun = controls.get<QPushButton>("Button_run");
    // Kept as data only: no help file exists, and F1 triggers nothing.
    buttonRun->setProperty("helpContext", 7);
    common::ConnectHandler(buttonRun, &QPushButton::clicked, this, &TForm1::Button_runClick);
    common::EnterPressesFocusedButton(this);

    // The table's positions count from the client area, while this size includes the frame. The
    // controls reach 224 + 73 = 297 across and 312 + 21 = 333 down, so 374 by 398 leaves 77 and 65
    // for frame and margins; moving a control outwards may need a larger window.
    common::FitOuterSize(this, {kOuterWidth, kOuterHeight}, common::OuterPlacement::Centred);
}

// Nothing here clears the result fields first, so when the computation fails, a field it has not
// yet written keeps its earlier text.
void TForm1::Button_runClick() {
    // The order is positional: P1, P2, then Q, each as x, y, z. Edit10 to Edit12 follow Edit6
    // directly because Edit7 to Edit9 hold results.
    const InputTexts texts = {
        edit1_->text().toStdString(),  edit2_->text().toStdString(),  edit3_->text().toStdString(),
        edit4_->text().toStdString(),  edit5_->text().toStdString(),  edit6_->text().toStdString(),
        edit10_->text().toStdString(), edit11_->text().toStdString(), edit12_->text().toStdString(),
    };
    ResultFields results(edit7_, edit8_, edit9_, edit13_);
    // The separator is asked for on every click, not stored when the window is built.
    ComputeDirectionCosines(texts, common::DecimalSeparator(), results);
}

} // namespace dircos
