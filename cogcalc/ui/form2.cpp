#include "cogcalc/ui/form2.h"

#include "cogcalc/core/suspension_coordinates.h"
#include "common/gui/application.h"
#include "common/gui/keyboard.h"
#include "common/gui/outer_size.h"
#include "common/gui/window_builder.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace cogcalc {
namespace {

using common::ControlEntry;
using common::kFormFont;
using common::Kind;
using common::Start;

// The frame's outer size and place on the screen; it is not centred.
constexpr QPoint kOuterPosition(239, 208);
constexpr QSize kOuterSize(512, 339);

// In tab order.
// clang-format off
constexpr ControlEntry kControls[] = {
    {"CheckBox1", Kind::CheckBox, {16, 20, 217, 33}, "Uložit souřadnice bodů přímek zavěšení", kFormFont, Start::Ticked},
    {"CheckBox2", Kind::CheckBox, {16, 50, 265, 25}, "Uložit vypočtenou polohu těžiště", kFormFont, Start::Ticked},
    {"CheckBox3", Kind::CheckBox, {16, 80, 257, 22}, "Uložit polohu dílčích těžišť", kFormFont, Start::Ticked},
    {"CheckBox4", Kind::CheckBox, {16, 110, 177, 17}, "Uložit odchylky dílčích těžišť", kFormFont, Start::Ticked},
    {"Button1", Kind::Button, {96, 248, 121, 33}, "Uložit!"},
    // Any length may be typed; the save refuses a name over 259 characters.
    {.name = "Edit25", .kind = Kind::Edit, .geometry = {12, 206, 293, 21}, .text = "log.dat", .accessibleName = "Soubor protokolu"},
    {.name = "Button3", .kind = Kind::Button, .geometry = {316, 202, 17, 25}, .text = "...", .accessibleName = "Vybrat soubor"},
    {"CheckBox5", Kind::CheckBox, {16, 140, 201, 17}, "Uložit odchylky přímek zavěšení", kFormFont, Start::Ticked},
};
// clang-format on

} // namespace

TForm2::TForm2(const ResultsSource& results, QWidget* owner)
    // A window of the dialog type, so that the system keeps it above its
    // owner; with the minimise and maximise buttons of an ordinary window.
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint), results_(results) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Uložit výsledky..."));
    common::ApplyFormStyle(this);
    // Only the measurement window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);

    const common::WindowControls controls = common::BuildControls(this, kControls);
    checkBox1_ = controls.get<QCheckBox>("CheckBox1");
    checkBox2_ = controls.get<QCheckBox>("CheckBox2");
    checkBox3_ = controls.get<QCheckBox>("CheckBox3");
    checkBox4_ = controls.get<QCheckBox>("CheckBox4");
    checkBox5_ = controls.get<QCheckBox>("CheckBox5");
    edit25_ = controls.get<QLineEdit>("Edit25");

    // Until a window manager has framed the window the frame adds nothing.
    move(kOuterPosition);
    common::FitOuterSize(this, kOuterSize, common::OuterPlacement::AsMoved);

    auto* button1 = controls.get<QPushButton>("Button1");
    common::ConnectHandler(button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    common::ConnectHandler(controls.get<QPushButton>("Button3"), &QPushButton::clicked, this,
                           &TForm2::Button3Click);
    common::SaveWindowKeys(this, button1);
}

LogSections TForm2::tickedSections() const {
    return {checkBox2_->isChecked(), checkBox3_->isChecked(), checkBox4_->isChecked(),
            checkBox5_->isChecked()};
}

// Before any computation there are no coordinates to save.
std::optional<std::string> TForm2::coordinatesSection() const {
    const MeasurementSnapshot* last = results_.LastMeasurement();
    if (!checkBox1_->isChecked() || !last)
        return std::nullopt;
    return SuspensionCoordinatesText(*last, common::DecimalSeparator());
}

void TForm2::Button1Click() {
    SaveResultsLog(tickedSections(), results_.ShownCaptions(), edit25_->text().toStdString(),
                   coordinatesSection());
    hide();
}

void TForm2::Button3Click() {
    AdoptChosenFile(edit25_, saveDialog_(this, QDir::currentPath()));
}

} // namespace cogcalc
