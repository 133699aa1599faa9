#include "cogcalc/ui/form1.h"

#include "cogcalc/ui/form1_layout.h"
#include "cogcalc/ui/selector_index.h"
#include "common/decimal_separator.h"
#include "common/gui/application.h"
#include "common/gui/window_style.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <limits>

namespace cogcalc {
namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Labels size themselves to their caption, a line feed starting a new row.
void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

QWidget* CreateControl(const form1::ControlLayout& layout, QWidget* form) {
    QWidget* control = nullptr;
    switch (layout.kind) {
    case form1::Kind::Label: {
        auto* label = new QLabel(form);
        // Captions are data (results, file lines): never interpret markup.
        label->setTextFormat(Qt::PlainText);
        control = label;
        break;
    }
    case form1::Kind::Edit: {
        auto* edit = new QLineEdit(Text(layout.text), form);
        // A loaded line goes into its field whole, however long.
        edit->setMaxLength(std::numeric_limits<int>::max());
        control = edit;
        break;
    }
    case form1::Kind::ComboBox: {
        auto* box = new QComboBox(form);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view item : form1::kSelectorItems)
            box->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
        box->setCurrentIndex(-1);
        box->setEditText(Text(layout.text));
        control = box;
        break;
    }
    case form1::Kind::Button:
        control = new QPushButton(Text(layout.text), form);
        break;
    }
    control->setObjectName(Text(layout.name));
    if (layout.bold || layout.points != 8)
        control->setFont(common::FormFont(layout.points, layout.bold));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->move(layout.left, layout.top);
        SetCaption(label, Text(layout.text));
    } else {
        control->setGeometry(layout.left, layout.top, layout.width, layout.height);
    }
    if (!layout.shownAtStart)
        control->hide();
    return control;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(form1::kCaption.data(), qsizetype(form1::kCaption.size())));
    common::ApplyFormStyle(this);
    buildControls();

    // The restored size, centred; the program opens the window maximised.
    const QSize size(form1::kWidth, form1::kHeight);
    if (QScreen* shown = screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                        shown->availableGeometry()));
    else
        resize(size);

    common::ConnectHandler(comboBox1_, &QComboBox::currentIndexChanged, this,
                           &TForm1::ComboBox1Change);
    common::ConnectHandler(comboBox1_, &QComboBox::editTextChanged, this, &TForm1::ComboBox1Change);
    common::ConnectHandler(findChild<QPushButton*>(QStringLiteral("Button1")),
                           &QPushButton::clicked, this, &TForm1::Button1Click);
    common::ConnectHandler(findChild<QPushButton*>(QStringLiteral("Button2")),
                           &QPushButton::clicked, this, &TForm1::Button2Click);
    common::ConnectHandler(findChild<QPushButton*>(QStringLiteral("Button3")),
                           &QPushButton::clicked, this, &TForm1::Button3Click);
    common::ConnectHandler(buttonuloz_, &QPushButton::clicked, this, &TForm1::buttonulozClick);
}

void TForm1::buildControls() {
    for (const form1::ControlLayout& layout : form1::Controls()) {
        QWidget* control = CreateControl(layout, this);
        if (layout.suspension > 0)
            suspensionRows_[layout.suspension - 1].push_back(control);
    }

    auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
    vystup_ = label("vystup");
    finalvystup_ = label("finalvystup");
    dilcivysledky_ = label("dilcivysledky");
    odchylky_ = label("odchylky");
    label17_ = label("Label17");
    label21_ = label("Label21");
    label22_ = label("Label22");
    comboBox1_ = findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    edit25_ = findChild<QLineEdit*>(QStringLiteral("Edit25"));
    buttonuloz_ = findChild<QPushButton*>(QStringLiteral("buttonuloz"));
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
        coordinateFields_[i] = findChild<QLineEdit*>(
            QStringLiteral("Edit%1").arg(cogcalc::CoordinateFieldEditNumber(i)));

    const std::vector<std::string> order = form1::TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget*>(Text(order[i - 1])), findChild<QWidget*>(Text(order[i])));
    coordinateFields_[0]->setFocus();
}

void TForm1::ComboBox1Change() {
    const int count = SelectorIndex();
    if (count < 2) // nothing chosen, or one of the blank items
        return;
    for (int k = 3; k <= cogcalc::kSuspensionSlots; ++k)
        showSuspension(k, k <= count);
}

void TForm1::Button1Click() {
    cogcalc::ReadCoordinateFile(edit25_->text().toStdString(), *this);
}

void TForm1::Button2Click() {
    cogcalc::ComputeCentreOfGravity(coordinateTexts(), SelectorIndex(), common::DecimalSeparator(),
                                    *this);
}

void TForm1::Button3Click() {
    AdoptChosenFile(edit25_, openDialog_(this, QStringLiteral("Browse"), QDir::currentPath()));
}

void TForm1::buttonulozClick() {
    if (saveWindow_ && !saveWindow_->isVisible())
        saveWindow_->show();
}

int TForm1::SelectorIndex() const {
    return ItemIndex(*comboBox1_);
}

void TForm1::SetCoordinateText(int field, const std::string& utf8) {
    coordinateFields_.at(std::size_t(field))->setText(Text(utf8));
}

void TForm1::ShowPartialResultsHeading() {
    dilcivysledky_->show();
}

void TForm1::ShowResults(const cogcalc::ResultTexts& texts) {
    SetCaption(vystup_, Text(texts.partialCentres));
    SetCaption(finalvystup_, Text(texts.centre));
    odchylky_->show();
    label21_->show();
    SetCaption(label17_, Text(texts.partialDeviations));
    SetCaption(label22_, Text(texts.lineDeviations));
    buttonuloz_->show();
}

cogcalc::CoordinateTexts TForm1::coordinateTexts() const {
    cogcalc::CoordinateTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = coordinateFields_[i]->text().toStdString();
    return texts;
}

void TForm1::showSuspension(int k, bool shown) {
    for (QWidget* control : suspensionRows_[std::size_t(k - 1)])
        control->setVisible(shown);
}

} // namespace cogcalc
