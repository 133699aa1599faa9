#include "dircos/ui/form1.h"

#include "common/decimal_separator.h"
#include "common/gui/application.h"
#include "common/gui/outer_size.h"
#include "common/gui/window_style.h"
#include "dircos/core/direction_cosines.h"
#include "dircos/ui/result_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace dircos {
namespace {

QLineEdit* MakeEdit(QWidget* form, const char* name, const char* text, QRect geometry) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), form);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(geometry);
    return edit;
}

QLabel* MakeLabel(QWidget* form, const char* name, const char* text, QRect geometry) {
    auto* label = new QLabel(form);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(text));
    // Labels fit their text: the fallback font can be wider than the form's.
    geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
    label->setGeometry(geometry);
    return label;
}

// Writes the results into the result fields, in the order the computation
// produces them.
class ResultFields : public CosinesView {
  public:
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
    static void Show(QLineEdit* field, const std::string& text) {
        ShowResultText(field, QString::fromStdString(text));
    }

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
    Edit1 = MakeEdit(this, "Edit1", "Edit1", {24, 16, 73, 21});
    Edit2 = MakeEdit(this, "Edit2", "Edit1", {120, 16, 73, 21});
    Edit3 = MakeEdit(this, "Edit3", "Edit1", {216, 16, 73, 21});
    Edit4 = MakeEdit(this, "Edit4", "Edit1", {24, 48, 73, 21});
    Edit5 = MakeEdit(this, "Edit5", "Edit1", {120, 48, 73, 21});
    Edit6 = MakeEdit(this, "Edit6", "Edit1", {216, 48, 73, 21});

    Button_run = new QPushButton(QStringLiteral("Spočítej směrové cosiny"), this);
    Button_run->setObjectName(QStringLiteral("Button_run"));
    Button_run->setGeometry(24, 96, 265, 25);
    // Kept as data only: no help file exists, and F1 triggers nothing.
    Button_run->setProperty("helpContext", 7);
    common::ConnectHandler(Button_run, &QPushButton::clicked, this, &TForm1::Button_runClick);

    Edit7 = MakeEdit(this, "Edit7", "", {168, 200, 113, 21});
    Edit8 = MakeEdit(this, "Edit8", "", {168, 232, 113, 21});
    Edit9 = MakeEdit(this, "Edit9", "", {168, 264, 113, 21});
    Edit10 = MakeEdit(this, "Edit10", "Edit1", {32, 128, 73, 21});
    Edit11 = MakeEdit(this, "Edit11", "Edit1", {128, 128, 73, 21});
    Edit12 = MakeEdit(this, "Edit12", "Edit1", {224, 128, 73, 21});
    Edit13 = MakeEdit(this, "Edit13", "Edit13", {96, 312, 137, 21});

    Label1 = MakeLabel(this, "Label1", "", {24, 208, 3, 13});
    Label2 = MakeLabel(this, "Label2", "Cos alfa", {88, 200, 38, 13});
    Label3 = MakeLabel(this, "Label3", "Cos beta", {88, 232, 42, 13});
    Label4 = MakeLabel(this, "Label4", "Cos gamma", {88, 264, 55, 13});
    Label2->setBuddy(Edit7);
    Label3->setBuddy(Edit8);
    Label4->setBuddy(Edit9);

    QWidget* const tabOrder[] = {Edit1, Edit2, Edit3, Edit4,  Edit5,  Edit6,  Button_run,
                                 Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    common::FitOuterSize(this, {kOuterWidth, kOuterHeight}, common::OuterPlacement::Centred);
}

void TForm1::Button_runClick() {
    const InputTexts texts = {
        Edit1->text().toStdString(),  Edit2->text().toStdString(),  Edit3->text().toStdString(),
        Edit4->text().toStdString(),  Edit5->text().toStdString(),  Edit6->text().toStdString(),
        Edit10->text().toStdString(), Edit11->text().toStdString(), Edit12->text().toStdString(),
    };
    ResultFields results(Edit7, Edit8, Edit9, Edit13);
    ComputeDirectionCosines(texts, common::DecimalSeparator(), results);
}

} // namespace dircos
