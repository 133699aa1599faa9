/*
 * Builds the measurement window from the layout table, connects its controls, and moves texts
 * between the fields, the core and the result labels. The window hands itself to the core: as the
 * form whose fields a coordinate file fills, and as the view that shows a computation's results.
 * The last measurement is kept together with the field texts it was computed from, so that
 * measurementFields can say whether the fields still match it. Edits of the fields or the selector
 * are passed on by tellAnalysisWindow, which does nothing until the analysis window exists.
 */
#include "cogcalc/ui/form1.h"

#include "cogcalc/ui/block_paste.h"
#include "cogcalc/ui/form1_layout.h"
#include "cogcalc/ui/form3.h"
#include "cogcalc/ui/selector_index.h"
#include "common/gui/application.h"
#include "common/gui/copyable_label.h"
#include "common/gui/keyboard.h"
#include "common/gui/scrolling_content.h"
#include "common/gui/utf8_text.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <string>

namespace cogcalc {
namespace {

using common::Text;

// Labels size themselves to their caption, a line feed starting a new row.
void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Text(form1::kCaption));
    // The form font first: labels are sized to their captions in it.
    common::ApplyFormStyle(this);
    // On a screen too small for the layout the content scrolls.
    content_ = common::MakeScrollingContent(this);
    controls_ = common::BuildControls(content_, form1::Controls());
    comboBox1_ = controls_.get<QComboBox>("ComboBox1");
    edit25_ = controls_.get<QLineEdit>("Edit25");
    vystup_ = controls_.get<QLabel>("vystup");
    finalvystup_ = controls_.get<QLabel>("finalvystup");
    dilcivysledky_ = controls_.get<QLabel>("dilcivysledky");
    odchylky_ = controls_.get<QLabel>("odchylky");
    label17_ = controls_.get<QLabel>("Label17");
    label21_ = controls_.get<QLabel>("Label21");
    label22_ = controls_.get<QLabel>("Label22");
    buttonuloz_ = controls_.get<QPushButton>("buttonuloz");
    buttonanalyza_ = controls_.get<QPushButton>("buttonanalyza");
    // Field index and Edit number drift apart after suspension 4, because Edit25 is the file name:
    // index 23 is Edit24, index 24 is Edit26.
    for (int i = 0; i < kCoordinateFieldCount; ++i)
        coordinateFields_[std::size_t(i)] =
            controls_.get<QLineEdit>("Edit" + std::to_string(CoordinateFieldEditNumber(i)));
    coordinateFields_[0]->setFocus();

    common::EnterPressesFocusedButton(this);
    auto* button2 = controls_.get<QPushButton>("Button2");
    // Clicking the button instead of calling Button2Click sends Return through the same
    // ConnectHandler route as the mouse.
    for (QLineEdit* field : coordinateFields_)
        connect(field, &QLineEdit::returnPressed, button2, &QPushButton::click);
    // The window owns the filter as its parent. The fields live in this same window, which meets
    // the filter's demand that they outlive it.
    new BlockPaste(coordinateFields_, this, [this](int last) { showSuspensionsUpTo(last); });
    for (QLineEdit* field : coordinateFields_)
        connect(field, &QLineEdit::textChanged, this, &TForm1::tellAnalysisWindow);
    // Choosing an item changes the index and typing changes the text, so both signals are watched.
    // One choice may fire both, which costs only a repeated read of the current state.
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, &TForm1::tellAnalysisWindow);
    connect(comboBox1_, &QComboBox::editTextChanged, this, &TForm1::tellAnalysisWindow);
    makeResultsCopyable();
    common::FitContentToControls(content_);

    // The restored size, centred; the program opens the window maximised.
    const QSize size(form1::kWidth, form1::kHeight);
    // The available geometry leaves out task bars, so the window is centred in the free area;
    // without a screen only its size is set.
    if (QScreen* shown = screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                        shown->availableGeometry()));
    else
        resize(size);

    common::ConnectHandler(comboBox1_, &QComboBox::currentIndexChanged, this,
                           &TForm1::ComboBox1Change);
    common::ConnectHandler(comboBox1_, &QComboBox::editTextChanged, this, &TForm1::ComboBox1Change);
    common::ConnectHandler(controls_.get<QPushButton>("Button1"), &QPushButton::clicked, this,
                           &TForm1::Button1Click);
    common::ConnectHandler(button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    common::ConnectHandler(controls_.get<QPushButton>("Button3"), &QPushButton::clicked, this,
                           &TForm1::Button3Click);
    common::ConnectHandler(buttonuloz_, &QPushButton::clicked, this, &TForm1::buttonulozClick);
    common::ConnectHandler(buttonanalyza_, &QPushButton::clicked, this,
                           &TForm1::buttonanalyzaClick);
}

void TForm1::ComboBox1Change() {
    const int count = SelectorIndex();
    if (count < 2) // nothing chosen, or one of the blank items
        return;
    // The index is the count: with 4 chosen, rows 3 and 4 show and row 5 hides. Rows 1 and 2 are
    // visible from the start and are not touched. Hiding a row leaves the texts in its fields.
    for (int k = 3; k <= kSuspensionSlots; ++k)
        controls_.showRow(k, k <= count);
}

void TForm1::Button1Click() {
    const std::string name = edit25_->text().toStdString();
    ReadCoordinateFile(name, *this);
    // Reached only when the read did not throw, so a failed load keeps the previous name.
    loadedFile_ = name;
}

void TForm1::Button2Click() {
    const CoordinateTexts texts = coordinateTexts();
    // If this throws, lastMeasurement_ and computedTexts_ both keep their old values and still
    // belong together. The texts are read once beforehand, so those stored are exactly those
    // computed.
    lastMeasurement_ =
        ComputeCentreOfGravity(texts, SelectorIndex(), common::DecimalSeparator(), *this);
    computedTexts_ = texts;
    // Last, because the analysis window may read the fields back at once and must find the new
    // measurement paired with its own texts.
    tellAnalysisWindow();
}

void TForm1::Button3Click() {
    // Only the name field and the current directory change here; the file is not read until
    // Button1 is pressed. A cancelled dialog gives an empty text, which AdoptChosenFile ignores.
    AdoptChosenFile(edit25_, openDialog_(this, QStringLiteral("Browse"), QDir::currentPath()));
}

void TForm1::buttonulozClick() {
    // The pointer is null until setSaveWindow is called.
    if (saveWindow_ && !saveWindow_->isVisible())
        saveWindow_->show();
}

void TForm1::buttonanalyzaClick() {
    if (!lastMeasurement_)
        return;
    // Made once and reused, with this window as its parent. It is given a function rather than a
    // copy of the fields, so each reading gets their present state.
    if (!analysisWindow_) {
        analysisWindow_ = new TForm3(this);
        analysisWindow_->setFieldsReader([this] { return measurementFields(); });
    }
    analysisWindow_->show();
    // show alone would not bring forward a window that is already open behind this one.
    analysisWindow_->raise();
    analysisWindow_->activateWindow();
}

int TForm1::SelectorIndex() const {
    return ItemIndex(*comboBox1_);
}

void TForm1::SetCoordinateText(int field, const std::string& utf8) {
    // at throws for an index outside the grid; a negative one becomes a huge size_t and throws
    // too.
    coordinateFields_.at(std::size_t(field))->setText(Text(utf8));
}

void TForm1::ShowPartialResultsHeading() {
    dilcivysledky_->show();
}

void TForm1::ShowResults(const ResultTexts& texts) {
    SetCaption(vystup_, Text(texts.partialCentres));
    SetCaption(finalvystup_, Text(texts.centre));
    // Nothing hides these again: after the first result the headings and the two buttons stay,
    // even if a later computation fails.
    odchylky_->show();
    label21_->show();
    SetCaption(label17_, Text(texts.partialDeviations));
    SetCaption(label22_, Text(texts.lineDeviations));
    buttonuloz_->show();
    buttonanalyza_->show();
    for (QLabel* result : {finalvystup_, vystup_, label17_, label22_})
        result->setFocusPolicy(Qt::StrongFocus);
    // Five suspensions' results reach further down than the blanks did.
    common::FitContentToControls(content_);
}

// Until the first result the labels hold only blanks, and Tab passes them by;
// a click focuses them all the same.
void TForm1::makeResultsCopyable() {
    QWidget* previous = buttonanalyza_;
    for (QLabel* result : {finalvystup_, vystup_, label17_, label22_}) {
        result->setFocusPolicy(Qt::ClickFocus);
        common::MakeCopyable(result);
        // Chains the labels one behind the other: buttonanalyza, finalvystup, vystup, Label17,
        // Label22.
        setTabOrder(previous, result);
        previous = result;
    }
}

// A block reaching into a hidden suspension shows it (up to 5).
void TForm1::showSuspensionsUpTo(int lastField) {
    // With six fields per suspension, last field 12 gives 12 / 6 + 1 = 3 and field 29 gives 5.
    const int reached = std::min(lastField / kFieldsPerSuspension + 1, kSuspensionSlots);
    // An index of -1, 0 or 1 counts as 2, the number of suspensions shown at the start.
    const int shown = std::max(SelectorIndex(), 2);
    // Only ever raises the count: a block ending in suspension 1 leaves a selector at 4 alone. The
    // new index fires ComboBox1Change, which shows the rows.
    if (reached > shown)
        comboBox1_->setCurrentIndex(reached);
}

void TForm1::tellAnalysisWindow() {
    if (analysisWindow_)
        analysisWindow_->fieldsChanged();
}

MeasurementFields TForm1::measurementFields() const {
    MeasurementFields fields;
    fields.texts = coordinateTexts();
    fields.count = SelectorIndex();
    fields.computed = lastMeasurement_;
    fields.sourceFile = loadedFile_;
    if (lastMeasurement_ && fields.count == lastMeasurement_->count) {
        // Only the suspensions that were computed are compared: for a count of 3 the first 18
        // texts, so an edit in suspension 4 does not matter. Texts are compared, not values, so
        // "1" changed to "1.0" counts as different.
        const auto used = std::size_t(lastMeasurement_->count * kFieldsPerSuspension);
        fields.computedFromThese =
            std::equal(fields.texts.begin(), fields.texts.begin() + std::ptrdiff_t(used),
                       computedTexts_.begin());
    }
    return fields;
}

CoordinateTexts TForm1::coordinateTexts() const {
    CoordinateTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = coordinateFields_[i]->text().toStdString();
    return texts;
}

const MeasurementSnapshot* TForm1::LastMeasurement() const {
    // Points into the member, so the next computation changes what the caller sees; null before
    // the first success.
    return lastMeasurement_ ? &*lastMeasurement_ : nullptr;
}

ResultCaptions TForm1::ShownCaptions() const {
    // The order must follow the members of ResultCaptions, as all four are plain strings and a
    // swap would still compile.
    return {finalvystup_->text().toStdString(), vystup_->text().toStdString(),
            label17_->text().toStdString(), label22_->text().toStdString()};
}

} // namespace cogcalc
