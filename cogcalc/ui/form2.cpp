#include "cogcalc/ui/form2.h"

#include "common/gui/application.h"
#include "common/gui/outer_size.h"
#include "common/gui/window_style.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

namespace cogcalc {
namespace {

// The frame's outer size and place on the screen; it is not centred.
constexpr QPoint kOuterPosition(239, 208);
constexpr QSize kOuterSize(512, 339);

enum class Kind { CheckBox, Button, Edit };

struct ControlLayout {
    const char* name;
    Kind kind;
    QRect geometry; // client-area pixels at 96 dpi
    const char* text;
};

// In tab order. Check boxes all start ticked.
const ControlLayout kControls[] = {
    {"CheckBox1", Kind::CheckBox, {16, 20, 217, 33}, "Uložit souřadnice bodů přímek zavěšení"},
    {"CheckBox2", Kind::CheckBox, {16, 50, 265, 25}, "Uložit vypočtenou polohu těžiště"},
    {"CheckBox3", Kind::CheckBox, {16, 80, 257, 22}, "Uložit polohu dílčích těžišť"},
    {"CheckBox4", Kind::CheckBox, {16, 110, 177, 17}, "Uložit odchylky dílčích těžišť"},
    {"Button1", Kind::Button, {96, 248, 121, 33}, "Uložit!"},
    {"Edit25", Kind::Edit, {12, 206, 293, 21}, "log.dat"},
    {"Button3", Kind::Button, {316, 202, 17, 25}, "..."},
    {"CheckBox5", Kind::CheckBox, {16, 140, 201, 17}, "Uložit odchylky přímek zavěšení"},
};

QWidget* CreateControl(const ControlLayout& layout, QWidget* form) {
    const QString text = QString::fromUtf8(layout.text);
    QWidget* control = nullptr;
    switch (layout.kind) {
    case Kind::CheckBox: {
        auto* box = new QCheckBox(text, form);
        box->setChecked(true);
        control = box;
        break;
    }
    case Kind::Button:
        control = new QPushButton(text, form);
        break;
    case Kind::Edit: {
        auto* edit = new QLineEdit(text, form);
        // Any length may be typed; the save refuses a name over 259 characters.
        edit->setMaxLength(std::numeric_limits<int>::max());
        control = edit;
        break;
    }
    }
    control->setObjectName(QLatin1String(layout.name));
    control->setGeometry(layout.geometry);
    return control;
}

std::string CaptionOf(const QWidget* mainForm, const char* labelName) {
    const auto* label = mainForm->findChild<QLabel*>(QLatin1String(labelName));
    if (!label)
        throw std::logic_error(std::string("The main window has no label ") + labelName);
    return label->text().toStdString();
}

} // namespace

TForm2::TForm2(QWidget* mainForm) : QWidget(nullptr), mainForm_(mainForm) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Uložit výsledky..."));
    common::ApplyFormStyle(this);
    // Only the measurement window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildControls();

    // Until a window manager has framed the window the frame adds nothing.
    move(kOuterPosition);
    common::FitOuterSize(this, kOuterSize, common::OuterPlacement::AsMoved);

    common::ConnectHandler(findChild<QPushButton*>(QStringLiteral("Button1")),
                           &QPushButton::clicked, this, &TForm2::Button1Click);
    common::ConnectHandler(findChild<QPushButton*>(QStringLiteral("Button3")),
                           &QPushButton::clicked, this, &TForm2::Button3Click);
}

void TForm2::buildControls() {
    QWidget* previous = nullptr;
    for (const ControlLayout& layout : kControls) {
        QWidget* control = CreateControl(layout, this);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    checkBox2_ = findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    checkBox3_ = findChild<QCheckBox*>(QStringLiteral("CheckBox3"));
    checkBox4_ = findChild<QCheckBox*>(QStringLiteral("CheckBox4"));
    checkBox5_ = findChild<QCheckBox*>(QStringLiteral("CheckBox5"));
    edit25_ = findChild<QLineEdit*>(QStringLiteral("Edit25"));
}

// CheckBox1 (the coordinates) selects nothing: the log holds result texts only.
cogcalc::LogSections TForm2::tickedSections() const {
    return {checkBox2_->isChecked(), checkBox3_->isChecked(), checkBox4_->isChecked(),
            checkBox5_->isChecked()};
}

cogcalc::ResultCaptions TForm2::mainFormCaptions() const {
    return {CaptionOf(mainForm_, "finalvystup"), CaptionOf(mainForm_, "vystup"),
            CaptionOf(mainForm_, "Label17"), CaptionOf(mainForm_, "Label22")};
}

void TForm2::Button1Click() {
    cogcalc::SaveResultsLog(tickedSections(), mainFormCaptions(), edit25_->text().toStdString());
    hide();
}

void TForm2::Button3Click() {
    AdoptChosenFile(edit25_, saveDialog_(this, QDir::currentPath()));
}

} // namespace cogcalc
