/*
 * Builds the analysis window and keeps what it shows in step with fields that it pulls through a
 * reader function. Control runs through analyse(): it reads the fields, runs AnalyseFields and
 * passes the result to the scene, the numbers and the line table. The state it leaves in fields_,
 * analysed_, analysisFailure_ and shownMeasurement_ is what the copy, report and save handlers
 * work from later, so they act on the last analysis instead of running a new one. Until
 * setFieldsReader() or setSnapshot() has been called, analyse() returns without showing anything.
 * Opening a measurement goes the other way: the loader fills the fields, then the saved section is
 * laid over them and analyse() runs again.
 */
#include "cogcalc/ui/form3.h"

#include "cogcalc/core/coordinate_writer.h"
#include "cogcalc/ui/form3_layout.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/field_analysis.h"
#include "cogcalc/view/measurement_file.h"
#include "cogcalc/view/measurement_report.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/errors/exceptions.h"
#include "common/files/file_writer.h"
#include "common/gui/application.h"
#include "common/gui/file_work.h"
#include "common/gui/keyboard.h"
#include "common/gui/utf8_text.h"
#include "common/gui/window_settings.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace cogcalc {
namespace {

using common::Text;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The file's bytes written on a thread of their own (file_work.h).
void WriteFileAside(const QString& what, const QString& name, const QByteArray& bytes) {
    // The lambda holds its own copies of the name and the bytes, so the writing touches neither
    // the caller's variables nor a widget. Callers therefore render the picture or the PDF
    // completely before they come here.
    common::RunFileWork(what.arg(common::QuotedFileName(name)), [file = name.toStdString(), bytes] {
        // The length is passed explicitly because picture and PDF data may contain zero bytes, at
        // which a plain C string would end.
        common::WriteWholeFile(file,
                               std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
}

// QSettings cannot be copied; returning it by value works because the object is constructed
// directly in the caller. Callers make a short-lived one where they need it, and what they set is
// handed to storage when it is destroyed.
QSettings Settings() {
    return common::WindowSettings(QStringLiteral("mechcalc"), QStringLiteral("cogcalc"));
}

// These keys name values already stored on users' machines; after renaming one, the old value is
// no longer found and the field starts from its default.
constexpr char kGeometryKey[] = "analyza/geometrie";
constexpr char kUnitKey[] = "analyza/jednotka";
constexpr char kMeasuredByKey[] = "analyza/meril";
constexpr char kInstrumentKey[] = "analyza/pristroj";
constexpr char kFrameKey[] = "analyza/system";

// The description's fields kept between runs, and those of one measurement.
constexpr struct {
    // Read once in buildControls() and written in hideEvent(), so an edit added here is kept
    // between runs without further code.
    const char* edit;
    const char* key;
} kKeptFields[] = {
    {"editmeril", kMeasuredByKey}, {"editpristroj", kInstrumentKey}, {"editsystem", kFrameKey}};
// Emptied by coordinateFileLoaded(), because they describe the measurement that has just been
// replaced; the fields of kKeptFields are left out so that they survive a load.
constexpr const char* kMeasurementFields[] = {"editobjekt", "editzakazka", "editzakaznik",
                                              "editprotokolcislo", "editpoznamka"};
// Every field of the description, by the edit that holds it.
constexpr struct {
    const char* edit;
    // A pointer to member lets one table serve both directions: description() reads the edits into
    // the struct and restoreMeasurement() writes the struct back to the edits. A field missing
    // here would be neither saved nor restored.
    std::string MeasurementDescription::*field;
} kDescriptionFields[] = {{"editobjekt", &MeasurementDescription::object},
                          {"editzakazka", &MeasurementDescription::order},
                          {"editzakaznik", &MeasurementDescription::customer},
                          {"editprotokolcislo", &MeasurementDescription::reportNumber},
                          {"editdatum", &MeasurementDescription::measuredOn},
                          {"editmeril", &MeasurementDescription::measuredBy},
                          {"editpristroj", &MeasurementDescription::instrument},
                          {"editsystem", &MeasurementDescription::frame},
                          {"editteplota", &MeasurementDescription::temperature},
                          {"editpoznamka", &MeasurementDescription::note}};
constexpr char kMeasurementFilter[] = "Soubor souřadnic (*.dat);;Všechny soubory (*)";

// The local calendar date, not UTC, so shortly after midnight the field already shows the new day.
QString Today() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    return QString::fromStdString(ReportDate(today));
}

constexpr char kHint[] = "Levé tlačítko otáčí · kolečko zvětšuje · pravé, prostřední nebo "
                         "Shift+levé posouvá · dvojklik nebo 0: výchozí pohled";

// The fields of one computation: its stored coordinates as the shortest
// texts that read back to them.
MeasurementFields FieldsOf(const MeasurementSnapshot& snapshot) {
    // The texts lie in one flat array, line after line, A before B and x, y, z within each point.
    // With six fields per line, B.x of the second line (k = 1, v = 3) goes to index 1 * 6 + 3 = 9.
    MeasurementFields fields;
    const std::string& separator = common::DecimalSeparator();
    for (int k = 0; k < snapshot.count; ++k) {
        const SuspensionLine& line = snapshot.suspensions[std::size_t(k)];
        // The order here must match the order of the typed fields, and the array must hold at
        // least kFieldsPerSuspension values, since the loop below indexes it up to that number.
        const common::Double values[] = {line.A.x, line.A.y, line.A.z,
                                         line.B.x, line.B.y, line.B.z};
        for (int v = 0; v < kFieldsPerSuspension; ++v)
            fields.texts[std::size_t(k * kFieldsPerSuspension + v)] =
                CoordinateText(values[v].value(), separator);
    }
    fields.count = snapshot.count;
    // The texts are made from this very snapshot, so it counts as their computation:
    // freshComputation() returns it and the report is available at once.
    fields.computed = snapshot;
    fields.computedFromThese = true;
    return fields;
}

// The numbers panel: caption and value label of each shown value.
struct PanelValue {
    const char* caption;
    const char* value;
    // The member of the presentation to show, so that showNumbers() can fill the whole panel in
    // one loop over the table.
    ShownValue AnalysisPresentation::*shown;
    bool sigmaRow = false; // shown only with a stated σ
};
constexpr PanelValue kPanel[] = {
    {"captioncentrum", "labelcentrum", &AnalysisPresentation::centre},
    {"captionu", "labelu", &AnalysisPresentation::u},
    {"captionpolosirky", "labelpolosirky", &AnalysisPresentation::ellipsoid},
    {"captions0", "labels0", &AnalysisPresentation::s0},
    {"captionnu", "labelnu", &AnalysisPresentation::dof},
    {"captionk95", "labelk95", &AnalysisPresentation::kCoordinate},
    {"captionpodminenost", "labelpodminenost", &AnalysisPresentation::condition},
    {"captionuhel", "labeluhel", &AnalysisPresentation::minAngle},
    {"captionvzdalenost", "labelvzdalenost", &AnalysisPresentation::distance},
    {"captionsigmau", "labelsigmau", &AnalysisPresentation::sigmaU, true},
    {"captionsigmapolosirky", "labelsigmapolosirky", &AnalysisPresentation::sigmaEllipsoid, true},
    {"captionsigmak95", "labelsigmak95", &AnalysisPresentation::sigma, true},
    {"captionrozptyl", "labelrozptyl", &AnalysisPresentation::varianceTest, true},
};

// What a screen reader says for a value: its caption, then the value, its
// lines joined.
std::string SpokenValue(const std::string& caption, std::string value) {
    // The value was passed by copy, so the replacement does not touch the shown text, which keeps
    // its line breaks.
    std::replace(value.begin(), value.end(), '\n', ';');
    std::string spoken;
    for (std::size_t i = 0; i < value.size(); ++i) {
        spoken += value[i];
        // A space is added after a semicolon unless one follows already or the text ends there:
        // "1\n2" with the caption "U" is spoken as "U: 1; 2". An empty value leaves just the
        // caption, without a colon.
        if (value[i] == ';' && i + 1 < value.size() && value[i + 1] != ' ')
            spoken += ' ';
    }
    return value.empty() ? caption : caption + ": " + spoken;
}

} // namespace

// A dialog-type window, so the window manager keeps it above its owner; it
// can still be maximised, for a larger view.
TForm3::TForm3(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Analýza měření"));
    common::ApplyFormStyle(this);
    buildControls();
    // analyse() stops this timer before anything else, so it must exist before a handler can run.
    // buildControls() may come first because it connects the handlers after it has set the texts
    // and changes no value afterwards.
    follow_ = new QTimer(this);
    // Starting a running single-shot timer restarts it, so a burst of typing leads to one
    // analysis, kFollowDelayMs after the last change.
    follow_->setSingleShot(true);
    follow_->setInterval(kFollowDelayMs);
    connect(follow_, &QTimer::timeout, this, &TForm3::analyse);
    resize(form3::kWidth, form3::kHeight);
}

TForm3::~TForm3() = default;

void TForm3::buildControls() {
    auto* bar = new QWidget(this);
    bar_ = common::BuildControls(bar, form3::ViewBar());
    // Three rows of two, so the narrowest view still shows every control.
    auto* barGrid = new QGridLayout(bar);
    barGrid->setContentsMargins(2, 2, 2, 2);
    barGrid->setSpacing(4);
    int at = 0;
    for (const common::ControlEntry& entry : form3::ViewBar()) {
        // Two to a row in table order: the entry with index 3 goes to row 3 / 2 = 1, column 3 % 2
        // = 1. Reordering the table reorders both the grid and the tab chain.
        barGrid->addWidget(bar_.get(entry.name), at / 2, at % 2);
        ++at;
    }
    sceneView_ = new SceneView(this);
    auto* hint = new QLabel(QString::fromUtf8(kHint), this);
    hint->setObjectName(QStringLiteral("labelnapoveda"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAccessibleName(QStringLiteral("Nápověda k pohledu"));
    hint->setToolTip(QString::fromUtf8(kHint));
    // One line; a window at its narrowest cuts it rather than growing.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* left = new QWidget(this);
    left->setMinimumWidth(form3::kViewMinimum);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(bar);
    leftColumn->addWidget(sceneView_, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setMinimumWidth(form3::kPanelMinimum);
    panel_ = common::BuildControls(panel, form3::Panel());
    auto* actions = new QWidget(panel);
    actions_ = common::BuildControls(actions, form3::Actions());
    auto* actionGrid = new QGridLayout(actions);
    actionGrid->setContentsMargins(0, 0, 0, 0);
    at = 0;
    for (const common::ControlEntry& entry : form3::Actions()) {
        actionGrid->addWidget(actions_.get(entry.name), at / 2, at % 2);
        ++at;
    }
    // Must come before the lines below that use labelvarovani_, editjednotka_ and the check boxes,
    // since it sets those pointers. It also creates the layout to which the action buttons are
    // appended next, which puts them under the tabs.
    layOutPanel(panel);
    panel->layout()->addWidget(actions);

    auto* splitter = rozdeleni_ = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("rozdeleni"));
    // Neither part can be dragged to zero width, so the view and the panel both stay reachable at
    // their minimum widths.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(panel);
    // When the window is widened, the extra width goes to the view and the panel keeps what it
    // has.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({form3::kWidth - form3::kPanelWidth, form3::kPanelWidth});
    // The hint runs under the view and the panel both, so it takes one line.
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 6);
    whole->addWidget(splitter, 1);
    whole->addWidget(hint);

    static constexpr struct {
        const char* name;
        ViewPreset preset;
        const char* key;
    } kViews[] = {{"buttonzepredu", ViewPreset::Front, "1"},
                  {"buttonshora", ViewPreset::Top, "2"},
                  {"buttonzboku", ViewPreset::Side, "3"},
                  {"buttonizometricky", ViewPreset::Isometric, "4"}};
    // The key in the table is used for the tooltip text and binds nothing here. The preset is
    // copied into the lambda, and the view is the connection's context, so the connection ends
    // with the view.
    for (const auto& view : kViews) {
        auto* button = bar_.get<QPushButton>(view.name);
        button->setToolTip(QStringLiteral("Klávesa %1 v pohledu").arg(QLatin1String(view.key)));
        const ViewPreset preset = view.preset;
        connect(button, &QPushButton::clicked, sceneView_,
                [this, preset] { sceneView_->showPreset(preset); });
    }
    checklegenda_ = bar_.get<QCheckBox>("checklegenda");
    checkmrizka_ = bar_.get<QCheckBox>("checkmrizka");
    labelvarovani_->setStyleSheet(QStringLiteral("color: #b00000"));
    buttonkopirovat_ = actions_.get<QPushButton>("buttonkopirovat");
    buttonprotokol_ = actions_.get<QPushButton>("buttonprotokol");
    buttonmereni_ = actions_.get<QPushButton>("buttonmereni");
    buttonotevrit_ = actions_.get<QPushButton>("buttonotevrit");
    // Enabled by setMeasurementLoader() once there is something to take the opened lines.
    buttonotevrit_->setEnabled(false);

    // The stored texts are set before the change handlers are connected below; otherwise restoring
    // the unit would write it straight back to the settings and start an analysis. "mm" stands in
    // when no unit was stored, while a stored empty unit stays empty.
    QSettings settings = Settings();
    editjednotka_->setText(
        settings.value(QLatin1String(kUnitKey), QStringLiteral("mm")).toString());
    for (const auto& kept : kKeptFields)
        panel_.get<QLineEdit>(kept.edit)->setText(
            settings.value(QLatin1String(kept.key)).toString());
    // Setting the limit also cuts a text that is already in the edit, so a stored text longer than
    // the limit is shortened here.
    for (const auto& described : kDescriptionFields)
        panel_.get<QLineEdit>(described.edit)->setMaxLength(kMaxDescriptionCharacters);
    panel_.get<QLineEdit>("editdatum")->setText(Today());

    // Tab follows the layout: the view bar, the view, the panel, the actions.
    // The controls moved into layouts and tabs, so the chain is set whole.
    std::vector<QWidget*> chain;
    // Collects the controls of one table that Tab can reach, in table order. Labels and other
    // controls without tab focus are passed over, since a link through them would break the chain.
    const auto take = [&chain](const common::WindowControls& controls,
                               std::span<const common::ControlEntry> table) {
        for (const common::ControlEntry& entry : table)
            if (QWidget* control = controls.get(entry.name); control->focusPolicy() & Qt::TabFocus)
                chain.push_back(control);
    };
    take(bar_, form3::ViewBar());
    chain.push_back(sceneView_);
    take(panel_, form3::Panel());
    take(actions_, form3::Actions());
    // Tab order is set by neighbouring pairs, each link starting where the previous one ended: for
    // a, b, c the calls are (a, b) and (b, c). Running the pairs in another order could undo
    // earlier links.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    common::ConnectHandler(buttonkopirovat_, &QPushButton::clicked, this,
                           &TForm3::buttonkopirovatClick);
    common::ConnectHandler(actions_.get<QPushButton>("buttonobrazek"), &QPushButton::clicked, this,
                           &TForm3::buttonobrazekClick);
    common::ConnectHandler(buttonprotokol_, &QPushButton::clicked, this,
                           &TForm3::buttonprotokolClick);
    common::ConnectHandler(buttonmereni_, &QPushButton::clicked, this, &TForm3::buttonmereniClick);
    common::ConnectHandler(buttonotevrit_, &QPushButton::clicked, this,
                           &TForm3::buttonotevritClick);
    common::ConnectHandler(editsigma_, &QLineEdit::textChanged, this, &TForm3::editsigmaChange);
    common::ConnectHandler(editjednotka_, &QLineEdit::textChanged, this,
                           &TForm3::editjednotkaChange);
    // toggled, not clicked: a screen reader's toggle action emits only it.
    for (QCheckBox* box : checkpouzit_)
        common::ConnectHandler(box, &QCheckBox::toggled, this, &TForm3::checkpouzitClick);
    common::ConnectHandler(checklegenda_, &QCheckBox::toggled, this, &TForm3::checklegendaClick);
    common::ConnectHandler(checkmrizka_, &QCheckBox::toggled, this, &TForm3::checkmrizkaClick);
    common::SaveWindowKeys(this, nullptr);
}

// The panel: the stale note and the messages on top, then the tabs of the
// numbers, the line table and the description.
void TForm3::layOutPanel(QWidget* panel) {
    // panel_ must have been built by now: the controls exist already as children of the panel and
    // are moved from there into the tab pages when they are added to the grids.
    editsigma_ = panel_.get<QLineEdit>("editsigma");
    editjednotka_ = panel_.get<QLineEdit>("editjednotka");
    labelstav_ = panel_.get<QLabel>("labelstav");
    labelvarovani_ = panel_.get<QLabel>("labelvarovani");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    for (QLabel* message : {labelstav_, labelvarovani_}) {
        // The messages vary in length; wrapping lets them grow downwards instead of forcing the
        // panel wider.
        message->setWordWrap(true);
        column->addWidget(message);
    }
    zalozky_ = new QTabWidget(panel);
    zalozky_->setObjectName(QStringLiteral("zalozky"));
    column->addWidget(zalozky_, 1);
    // The scroll area takes ownership of the page and the tab widget that of the area, so neither
    // is deleted by hand. The resizable setting makes the page follow the width of the area, which
    // the wrapping labels need.
    auto scrolled = [this](const QString& title, QWidget* page) {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(page);
        zalozky_->addTab(area, title);
    };

    auto* numbers = new QWidget;
    auto* grid = new QGridLayout(numbers);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Puts a caption and its value in the same row; the row number advances with the second
    // widget, so the next call starts one row lower.
    auto pair = [&](const std::string& caption, QWidget* value) {
        auto* label = panel_.get<QLabel>(caption);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(value, row++, 1, Qt::AlignTop);
    };
    pair("captionjednotka", editjednotka_);
    pair("captionsigma", editsigma_);
    for (std::string_view name : form3::kValueNames) {
        auto* value = panel_.get<QLabel>(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true); // a long value wraps, never cut
        value->setMinimumWidth(0);
        // Cutting the five letters of "label" gives the name of the caption: "labelnu" becomes
        // "captionnu". A value name that does not begin that way would look for the wrong caption.
        pair("caption" + std::string(name.substr(5)), value);
    }
    // The empty row under the last pair takes the spare height, so the rows stay together at the
    // top.
    grid->setRowStretch(row, 1);
    scrolled(QStringLiteral("Výsledky"), numbers);

    auto* lines = new QWidget;
    lineGrid_ = new QGridLayout(lines);
    lineGrid_->setHorizontalSpacing(6);
    // Row 0 is left for the headings, so slot k sits in row k + 1. Columns 0 and 1 hold the line's
    // label and check box; showLineTable() adds the value columns from 2 on when it first needs
    // them.
    for (int k = 0; k < kSuspensionSlots; ++k) {
        const std::string number = std::to_string(k + 1);
        checkpouzit_[std::size_t(k)] = panel_.get<QCheckBox>("checkpouzit" + number);
        checkpouzit_[std::size_t(k)]->setToolTip(
            QStringLiteral("Použít přímku %1 v analýze").arg(k + 1));
        lineGrid_->addWidget(panel_.get<QLabel>("labelprimka" + number), k + 1, 0);
        lineGrid_->addWidget(checkpouzit_[std::size_t(k)], k + 1, 1);
    }
    // The row just below the second band takes the spare height. The band starts at
    // kReliabilityBand with its headings and then has one row for each slot.
    lineGrid_->setRowStretch(kReliabilityBand + kSuspensionSlots + 1, 1);
    // A column far to the right of the values takes the spare width, so the value columns stay
    // close together.
    lineGrid_->setColumnStretch(99, 1);
    scrolled(QStringLiteral("Přímky"), lines);

    auto* described = new QWidget;
    auto* form = new QGridLayout(described);
    form->setColumnStretch(1, 1);
    bool started = false;
    row = 0;
    // The page is made of the part of the panel table that starts at "captionpopis"; an entry
    // placed before it does not get into this tab. The order of the entries is the order of the
    // rows.
    for (const common::ControlEntry& entry : form3::Panel()) {
        started = started || entry.name == "captionpopis";
        // A label that has a buddy is skipped in its own turn, because it is placed together with
        // the field it belongs to.
        if (!started || (entry.kind == common::Kind::Label && !entry.buddy.empty()))
            continue;
        QWidget* control = panel_.get(entry.name);
        // Anything but a label is a field: its caption is looked up by buddy name and put in
        // column 0, the field itself in column 1. A label without a buddy is a heading and spans
        // both columns.
        const bool named = entry.kind != common::Kind::Label;
        if (named)
            for (const common::ControlEntry& caption : form3::Panel())
                if (caption.buddy == entry.name)
                    form->addWidget(panel_.get(caption.name), row, 0);
        form->addWidget(control, row++, named ? 1 : 0, 1, named ? 1 : 2);
    }
    form->setRowStretch(row, 1);
    scrolled(QStringLiteral("Popis měření"), described);
}

void TForm3::setFieldsReader(FieldsReader reader) {
    // Analyses at once, even while the window is hidden, so the state the handlers use belongs to
    // the new reader and not to the previous one.
    reader_ = std::move(reader);
    analyse();
}

void TForm3::setSnapshot(const MeasurementSnapshot& snapshot) {
    // The fields are converted once and held by the lambda, so the caller's snapshot need not
    // outlive this call, and each analysis sees the same values.
    setFieldsReader([fields = FieldsOf(snapshot)] { return fields; });
}

void TForm3::fieldsChanged() {
    // A hidden window ignores the change without losing it, because showEvent() reads the fields
    // afresh.
    if (isVisible())
        follow_->start();
}

void TForm3::setMeasurementLoader(MeasurementLoader loader) {
    loader_ = std::move(loader);
    // An empty loader is allowed and disables the button again.
    buttonotevrit_->setEnabled(bool(loader_));
}

void TForm3::coordinateFileLoaded() {
    // Who measured, the instrument and the frame stay, as they usually hold for the next file too;
    // the date starts again from today.
    for (const char* name : kMeasurementFields)
        panel_.get<QLineEdit>(name)->clear();
    panel_.get<QLineEdit>("editdatum")->setText(Today());
}

void TForm3::editsigmaChange() {
    analyse();
}

void TForm3::editjednotkaChange() {
    // Stored at each change, unlike the other kept fields, which wait for the window to be hidden.
    Settings().setValue(QLatin1String(kUnitKey), editjednotka_->text());
    analyse();
}

void TForm3::checkpouzitClick() {
    // Locks the boxes even when no reader is set and analyse() returns early. With a reader,
    // analyse() repeats it after reading, because the count may have changed.
    keepAtLeastTwoLines();
    analyse();
}

void TForm3::checklegendaClick() {
    sceneView_->setLegendShown(checklegenda_->isChecked());
}

void TForm3::checkmrizkaClick() {
    sceneView_->setGridShown(checkmrizka_->isChecked());
}

// The last two ticked lines of the count cannot be unticked.
void TForm3::keepAtLeastTwoLines() {
    // The count comes from the reader, so it is bounded before it is used as an index.
    const int count = std::clamp(fields_.count, 0, kSuspensionSlots);
    int ticked = 0;
    for (int k = 0; k < count; ++k)
        ticked += checkpouzit_[std::size_t(k)]->isChecked() ? 1 : 0;
    // With four lines and three ticked, all the boxes are free; after one is unticked, ticked is 2
    // and the two remaining boxes are disabled. An unticked box stays enabled, and ticking it
    // frees the others. Ticks beyond the count are not added to ticked, since those lines take no
    // part.
    for (int k = 0; k < kSuspensionSlots; ++k) {
        QCheckBox* box = checkpouzit_[std::size_t(k)];
        box->setEnabled(!(box->isChecked() && ticked <= 2));
    }
}

std::array<bool, kSuspensionSlots> TForm3::usedLines() const {
    // Covers the slots beyond the count as well; readers of the result have to apply the count
    // themselves.
    std::array<bool, kSuspensionSlots> used{};
    for (int k = 0; k < kSuspensionSlots; ++k)
        used[std::size_t(k)] = checkpouzit_[std::size_t(k)]->isChecked();
    return used;
}

PresentationStyle TForm3::style() const {
    return {unit(), common::DecimalSeparator()};
}

std::string TForm3::unit() const {
    return Utf8(editjednotka_->text().trimmed());
}

MeasurementDescription TForm3::description() const {
    MeasurementDescription d;
    for (const auto& described : kDescriptionFields)
        d.*described.field = Utf8(panel_.get<QLineEdit>(described.edit)->text().trimmed());
    return d;
}

void TForm3::analyse() {
    // A pending delayed analysis would only repeat this one, so it is dropped.
    follow_->stop();
    if (!reader_)
        return;
    // Read once into fields_, so the scene, the numbers and the later saves all work from the same
    // state of the fields. Pointers obtained from freshComputation() before this assignment must
    // not be used after it.
    fields_ = reader_();
    // Rows are numbered from 1: with a count of 3, rows 1 to 3 show and the rest hide.
    for (int k = 1; k <= kSuspensionSlots; ++k)
        panel_.showRow(k, k <= fields_.count);
    // Has to follow the reading of the fields, because the lock depends on the new count.
    keepAtLeastTwoLines();
    sceneView_->setUnit(unit());
    const FieldAnalysis read = AnalyseFields(reading());
    // Both members are set before the show functions run, since showScene() takes the analysis
    // from analysed_ and not from its argument.
    analysed_ = read.analysed;
    analysisFailure_ = read.failure;
    showScene(read);
    showNumbers(read);
    // The buttons have different needs: copying takes a finished analysis, the report an
    // up-to-date computation even if the analysis failed, and saving a measurement in which every
    // counted line could be read. The last is decided in showScene(), so this comes after it.
    buttonkopirovat_->setEnabled(analysed_.has_value());
    buttonprotokol_->setEnabled(freshComputation() != nullptr);
    buttonmereni_->setEnabled(shownMeasurement_.has_value());
}

const MeasurementSnapshot* TForm3::freshComputation() const {
    // Null when nothing was computed or the fields have changed since. The pointer leads into
    // fields_ and holds until the next analyse() replaces it.
    return fields_.computed && fields_.computedFromThese ? &*fields_.computed : nullptr;
}

FieldReading TForm3::reading() const {
    FieldReading reading;
    reading.fields = fields_.texts;
    reading.itemIndex = fields_.count;
    // Passed as typed, without trimming; judging the text is left to AnalyseFields, which reports
    // a bad one through sigmaFailure.
    reading.sigmaText = Utf8(editsigma_->text());
    const std::array<bool, kSuspensionSlots> used = usedLines();
    reading.used.assign(used.begin(), used.end());
    reading.style = style();
    // A pointer into fields_, so the reading is meant for use at once and not for keeping past the
    // next analyse().
    reading.last = freshComputation();
    return reading;
}

// The lines that could be read, drawn; and, when every line of the count
// could, the measurement "Uložit měření..." saves.
void TForm3::showScene(const FieldAnalysis& read) {
    std::vector<NumberedLine> lines;
    // Cleared first, so a measurement shown earlier cannot be saved after a field has become
    // unreadable.
    shownMeasurement_.reset();
    MeasurementSnapshot shown;
    shown.count = read.count;
    for (int k = 0; k < read.count; ++k) {
        const std::optional<MeasuredLine>& line = read.lines[std::size_t(k)];
        if (!line)
            continue;
        lines.push_back({k + 1, *line, read.used[std::size_t(k)]});
        SuspensionLine& s = shown.suspensions[std::size_t(k)];
        s.A = {line->a.x(), line->a.y(), line->a.z()};
        s.B = {line->b.x(), line->b.y(), line->b.z()};
    }
    // Without the first condition an empty measurement would pass, since zero lines read equals a
    // count of zero.
    if (read.count > 0 && lines.size() == std::size_t(read.count))
        shownMeasurement_ = shown;
    // The lines are drawn even when the analysis failed; the scene then gets a null pointer in
    // place of the results.
    sceneView_->setScene(
        BuildAnalysisScene(lines, analysed_ ? &analysed_->analysis : nullptr, freshComputation()));
}

// The numbers panel: without an analysis the captions stay, the values go;
// the rows of σ show only with a σ. A screen reader hears each value with
// its caption, and the messages as they are.
void TForm3::showNumbers(const FieldAnalysis& read) {
    // Without results an empty analysis is presented, just for its captions and tooltips; its
    // value texts are not used, as the loop below puts empty ones in their place.
    const AnalysisPresentation p =
        read.texts ? *read.texts : PresentAnalysis(AnalysedLines{}, style());
    const bool withSigma = read.texts && !p.sigma.text.empty();
    for (const PanelValue& v : kPanel) {
        const ShownValue& value = p.*v.shown;
        auto* caption = panel_.get<QLabel>(v.caption);
        auto* label = panel_.get<QLabel>(v.value);
        const std::string text = read.texts ? value.text : std::string();
        caption->setText(Text(value.caption));
        label->setText(Text(text));
        label->setAccessibleName(Text(SpokenValue(value.caption, text)));
        for (QLabel* l : {caption, label})
            l->setToolTip(Text(value.tooltip));
        // A row of σ needs both a stated σ and a text of its own, so a single missing value hides
        // its row while the others stay.
        const bool shown = v.sigmaRow ? withSigma && !text.empty() : true;
        caption->setVisible(shown);
        label->setVisible(shown);
    }
    // The messages are gathered in order of weight: the failure of the analysis, then that of σ,
    // then the warnings, one on each line. The line break goes before an added message, so the
    // text neither starts nor ends with an empty line.
    std::string warning = read.failure;
    auto add = [&warning](const std::string& line) {
        warning += (warning.empty() ? "" : "\n") + line;
    };
    if (!read.sigmaFailure.empty())
        add(read.sigmaFailure);
    // A list holding just the "no warnings" text means there is nothing to report, and showing it
    // in red would mislead. It is compared as a whole list, so real warnings are not filtered.
    if (read.texts && p.warnings != std::vector<std::string>{std::string(kNoWarnings)})
        for (const std::string& line : p.warnings)
            add(line);
    // Needs an earlier computation: fields that were never computed are not stale and get no note.
    const QString stale =
        fields_.computed && !fields_.computedFromThese ? Text(kStaleNote) : QString();
    labelstav_->setText(stale);
    // When there is no note the label keeps a general name, so it is not nameless to a screen
    // reader.
    labelstav_->setAccessibleName(stale.isEmpty() ? QStringLiteral("Stav analýzy") : stale);
    labelstav_->setVisible(!stale.isEmpty());
    labelvarovani_->setText(Text(warning));
    labelvarovani_->setAccessibleName(warning.empty() ? QStringLiteral("Upozornění")
                                                      : Text(warning));
    labelvarovani_->setVisible(!warning.empty());
    showLineTable(read.texts ? &p : nullptr);
}

// The line table's columns are the presentation's, with their units and
// tooltips; its cells are the report's rows of the same lines. Column 1 is
// the check box. A line left out gives its residual from the centre of the
// others, marked as such.
void TForm3::showLineTable(const AnalysisPresentation* p) {
    // Supplies the headings when there are no results. It has to live until the end of the
    // function, because shown may refer to it.
    const AnalysisPresentation empty = PresentAnalysis(AnalysedLines{}, style(), false);
    const AnalysisPresentation& shown = p ? *p : empty;
    const std::vector<std::string>& header = shown.lineHeader;
    const ReportAnalysis rows = ReportAnalysisTexts(shown);
    // The test's columns first; the reliability's in a second band below,
    // under the same column widths, as the report has them.
    const std::size_t testColumns = rows.lineHeader.size();
    // Gives the band's first row and the column for heading c. With seven test columns, c = 6
    // stays in the top band in column 6, while c = 7 starts the second band in column 2 and c = 9
    // goes to column 4. Columns 0 and 1 are left for the line numbers and the check boxes.
    const auto cellAt = [&](std::size_t c) {
        return c < testColumns ? std::pair{0, int(c)}
                               : std::pair{kReliabilityBand, int(c - testColumns) + 2};
    };
    // Labels are made when a longer heading list first needs them and are then reused. A column
    // keeps the place it was given here, so the table relies on the number of test columns being
    // the same at each call.
    while (lineHeaders_.size() < header.size()) {
        const std::size_t c = lineHeaders_.size();
        const auto [band, column] = cellAt(c);
        // Reached once, when the first column of the second band is made. Line numbers are
        // repeated there because the labels beside the check boxes belong to the top band.
        if (c == testColumns) { // the second band's line numbers
            auto* caption = new QLabel(Text(header[0]));
            caption->setObjectName(QStringLiteral("captionspolehlivost"));
            caption->setTextFormat(Qt::PlainText);
            caption->setFont(common::FormFont(8, true));
            lineGrid_->addWidget(caption, band, 0, Qt::AlignBottom);
            for (int k = 0; k < kSuspensionSlots; ++k) {
                auto* number = new QLabel(QString::number(k + 1));
                number->setObjectName(QStringLiteral("labelspolehlivost%1").arg(k + 1));
                number->setTextFormat(Qt::PlainText);
                number->setAccessibleName(QStringLiteral("Přímka %1, spolehlivost").arg(k + 1));
                lineGrid_->addWidget(number, band + k + 1, 0);
                reliabilityNumbers_[std::size_t(k)] = number;
            }
        }
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("captionsloupec%1").arg(c));
        label->setTextFormat(Qt::PlainText);
        label->setFont(common::FormFont(8, true));
        label->setWordWrap(true);
        lineGrid_->addWidget(label, band, column, Qt::AlignBottom);
        lineHeaders_.push_back(label);
        for (int k = 0; k < kSuspensionSlots; ++k) {
            auto* cell = new QLabel;
            cell->setObjectName(QStringLiteral("labelprimka%1_%2").arg(k + 1).arg(c));
            cell->setTextFormat(Qt::PlainText);
            cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // The label of the line and its check box already fill columns 0 and 1 of the grid.
            // Cells for them are still stored, so that the index in lineCells_ equals the column
            // number c.
            if (c > 1)
                lineGrid_->addWidget(cell, band + k + 1, column);
            lineCells_[std::size_t(k)].push_back(cell);
        }
    }
    // Runs over the labels made so far, not over the current headings: when the list is shorter
    // than before, the surplus headings are emptied instead of keeping old text.
    for (std::size_t c = 0; c < lineHeaders_.size(); ++c) {
        lineHeaders_[c]->setText(c < header.size() ? Text(header[c]) : QString());
        lineHeaders_[c]->setToolTip(c < shown.lineTooltips.size() ? Text(shown.lineTooltips[c])
                                                                  : QString());
    }
    for (int k = 0; k < kSuspensionSlots; ++k) {
        const bool present = k < fields_.count;
        // Null when the report has no row for this line, as without an analysis; its cells are
        // then emptied.
        const std::vector<std::string>* cells =
            std::size_t(k) < rows.lineRows.size() ? &rows.lineRows[std::size_t(k)] : nullptr;
        const bool leftOut =
            p && std::size_t(k) < p->lines.size() && !p->lines[std::size_t(k)].used;
        // Starts at 2 because the first two columns show the number and the check box. For the
        // second band, cell 0 of a reliability row is passed over: with seven test columns, c = 7
        // reads its cell 1.
        for (std::size_t c = 2; c < lineHeaders_.size(); ++c) {
            QLabel* cell = lineCells_[std::size_t(k)][c];
            std::string text;
            if (c < testColumns)
                text = cells && c < cells->size() ? (*cells)[c] : std::string();
            else if (std::size_t(k) < rows.reliabilityRows.size() &&
                     c - testColumns + 1 < rows.reliabilityRows[std::size_t(k)].size())
                text = rows.reliabilityRows[std::size_t(k)][c - testColumns + 1];
            // The residual columns are recognised by the beginning of their heading, so a change
            // of that wording in the presentation would silently drop the mark. An empty cell is
            // not marked.
            const bool marked =
                leftOut && c < header.size() && header[c].starts_with("Reziduum") && !text.empty();
            if (marked)
                text += " (vynechána)";
            cell->setWordWrap(marked); // the mark under the number where narrow
            cell->setText(Text(text));
            // Each cell is spoken with its heading and line, for a heading "x" in the third row as
            // "x přímky 3: 0,12", since a cell alone says nothing about where it belongs.
            cell->setAccessibleName(
                Text(SpokenValue((c < header.size() ? header[c] : std::string()) + " přímky " +
                                     std::to_string(k + 1),
                                 text)));
            cell->setVisible(present);
        }
        // The numbers of the second band are null until that band has been made.
        if (reliabilityNumbers_[std::size_t(k)])
            reliabilityNumbers_[std::size_t(k)]->setVisible(present);
    }
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed at the first showing only; afterwards the window returns where the user left it.
    if (!placed_) {
        placeOnScreen();
        placed_ = true;
    }
    // Changes that came while the window was hidden were ignored, so the fields are read again
    // here.
    analyse();
    // The view has the focus from the start, so its keys work without a click.
    sceneView_->setFocus(Qt::OtherFocusReason);
}

void TForm3::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QSettings settings = Settings();
    // The geometry and the kept texts are written on hiding, so values typed while the window is
    // open reach the settings at that point.
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    for (const auto& kept : kKeptFields)
        settings.setValue(QLatin1String(kept.key), panel_.get<QLineEdit>(kept.edit)->text());
}

// The size and place of the last run where they fit the screen now; else
// beside the measurement window, or beside its fields where it fills the
// screen, or over its results (left of the fields). Always within the
// available area, frame and title bar allowed for.
void TForm3::placeOnScreen() {
    QWidget* owner = parentWidget();
    // The owner's screen is preferred, so on several monitors the window opens where the user is
    // working. Without a screen nothing is moved and the size set in the constructor stays.
    QScreen* shownOn = owner ? owner->screen() : screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QSize frame(16, 48); // a window manager's frame and title bar, generously
    // The largest inner size that still fits together with its frame: an available area of 1920 x
    // 1080 leaves 1904 x 1032.
    const QSize room = available.size() - frame;
    const QByteArray saved = Settings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        // Cut to the room first and then raised to the minimum, which is itself cut to the room,
        // so the result fits even on a screen smaller than the minimum size.
        const QSize size =
            this->size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
        const QRect place(geometry().topLeft(), size);
        // A place that is partly off the screen, for example after a monitor was removed, is
        // rejected whole. restoreGeometry() has already moved the window by then, and
        // setGeometry() at the end overrides that.
        if (available.contains(place)) {
            setGeometry(place);
            return;
        }
    }
    // The narrowest width accepted beside something. It is limited to the room, which keeps the
    // lower bound of the clamps below from exceeding the upper one.
    const int least = std::min(minimumSizeHint().width(), room.width());
    const int height = std::clamp(
        form3::kHeight, std::min(minimumSizeHint().height(), room.height()), room.height());
    // Centred on the screen; this stays when the owner is hidden, or when there is no room beside
    // it and no field was found.
    QRect place =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                            QSize(std::min(form3::kWidth, room.width()), height), available);
    if (owner && owner->isVisible()) {
        const QRect window = owner->frameGeometry();
        QRect fields; // the coordinate fields: not the file name, not the selector's text
        // The search goes through all descendants of the owner, including the edits of this
        // window, which is its child; comparing window() leaves those out. The name test is
        // case-sensitive, and the rectangles are joined in screen coordinates.
        for (const QLineEdit* edit : owner->findChildren<QLineEdit*>())
            if (edit->window() == owner && edit->isVisible() &&
                edit->objectName().startsWith(QLatin1String("Edit")) &&
                edit->objectName() != QLatin1String("Edit25"))
                fields |= QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        const int gap = 8;
        // The inner width that fits between two x positions once the frame is taken off: from 1008
        // to 1920 it is 1920 - 1008 - 16 = 896.
        auto span = [&](int from, int to) { return to - from - frame.width(); };
        const int top = std::max(window.top(), available.top());
        // QRect::right() is the last pixel inside, hence the + 1; half the frame width leaves
        // space for the left border. A window ending at pixel 999 gives 1000 + 8 = 1008.
        const int besideWindow = window.right() + 1 + frame.width() / 2;
        // The first place with at least the minimum width wins: right of the owner, then right of
        // its fields, then from the left edge of the screen up to the fields. The last takes the
        // minimum width even when there is less space, and may then cover part of the fields.
        if (span(besideWindow, available.right() + 1) >= least)
            place = {besideWindow, top,
                     std::min(form3::kWidth, span(besideWindow, available.right() + 1)), height};
        else if (!fields.isEmpty() && span(fields.right() + gap, available.right() + 1) >= least)
            place = {fields.right() + gap, top,
                     std::min(form3::kWidth, span(fields.right() + gap, available.right() + 1)),
                     height};
        else if (!fields.isEmpty())
            place = {available.left(), top,
                     std::clamp(span(available.left(), fields.left() - gap), least, room.width()),
                     height};
    }
    // setGeometry() places the inside of the window, so the title bar needs space above it: the
    // top is kept at least 48 - 8 = 40 pixels below the upper edge.
    place.moveTop(std::max(place.top(), available.top() + frame.height() - 8));
    // Moves the window up when its lower end comes too low. On an area from 0 to 1079, a height of
    // 1000 at top 40 ends at 1039, and 1039 + 48 exceeds 1079, so the top becomes 1079 - 48 - 1000
    // = 31. The upper edge of the area is the limit.
    if (place.bottom() + frame.height() > available.bottom())
        place.moveTop(
            std::max(available.top(), available.bottom() - frame.height() - place.height()));
    setGeometry(place);
    // The window system may confirm the size later: the parts are sized then.
    placedWidth_ = place.width();
    sizeParts();
}

// The panel keeps its width where it can; the view takes the rest.
void TForm3::sizeParts() {
    const int inner = rozdeleni_->width();
    // The panel gets what the view's minimum and the handle leave over, within its own limits. If
    // the view needed 400, the handle 5 and the panel 300 to 420, then 800 would give 395, 1000
    // the full 420, and 600 the minimum 300.
    const int panelWidth = std::clamp(inner - rozdeleni_->handleWidth() - form3::kViewMinimum,
                                      form3::kPanelMinimum, form3::kPanelWidth);
    rozdeleni_->setSizes({inner - panelWidth, panelWidth});
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Applies to the first event that has the placed width. The layout is activated first, because
    // sizeParts() reads the width of the splitter, which would otherwise still be the old one.
    // Zero then switches this off, so later resizing does not undo a division the user has
    // dragged.
    if (placedWidth_ > 0 && width() == placedWidth_) {
        layout()->activate();
        sizeParts();
        placedWidth_ = 0;
    }
}

void TForm3::buttonkopirovatClick() {
    if (!analysed_)
        return;
    QGuiApplication::clipboard()->setText(Text(TabSeparated(CopyTable(*analysed_, style()))));
}

QByteArray TForm3::pictureBytes(bool svg) const {
    // The picture takes the size of the view on the screen, so enlarging the window gives a larger
    // picture.
    const QSize size = sceneView_->size();
    return svg ? SceneSvg(*sceneView_, size) : ScenePng(*sceneView_, size);
}

QByteArray TForm3::reportPdf() const {
    // Empty when there is no up-to-date computation: the report would otherwise pair old results
    // with the new field texts.
    if (!fields_.computed || !fields_.computedFromThese)
        return {};
    const std::time_t now = std::time(nullptr);
    ReportContext context;
    localtime_r(&now, &context.madeAt);
    context.separator = common::DecimalSeparator();
    context.description = description();
    context.unit = unit();
    context.sourceFile =
        QDir::toNativeSeparators(QString::fromStdString(fields_.sourceFile)).toStdString();
    context.typed = fields_.texts;
    // A failed analysis does not prevent the report; it then gets a null pointer and the text of
    // the failure.
    const ReportDocument document = BuildMeasurementReport(
        *fields_.computed, analysed_ ? &*analysed_ : nullptr, analysisFailure_, context);
    // The figures are painted from the live view while the PDF is being made, so this has to run
    // on the thread of the user interface.
    return ReportPdf(document, [this](QPainter& painter, QSizeF size, int figure) {
        PaintSceneFigure(*sceneView_, painter, size, figure);
    });
}

void TForm3::buttonobrazekClick() {
    const QString name = saveDialog_(this, QStringLiteral("Uložit obrázek"),
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"));
    if (name.isEmpty())
        return;
    // The format follows from the chosen name. The drawing is done here because it reads a widget;
    // the file thread gets just the finished bytes.
    const QByteArray bytes = pictureBytes(PictureIsSvg(name));
    WriteFileAside(QStringLiteral("Ukládá se obrázek do souboru %1."), name, bytes);
}

void TForm3::buttonprotokolClick() {
    // Checked before the dialog opens, so the user is not asked for a name when there is nothing
    // to save.
    if (!fields_.computed || !fields_.computedFromThese)
        return;
    const QString name = saveDialog_(this, QStringLiteral("Uložit protokol"),
                                     QStringLiteral("Protokol PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    const QByteArray bytes = reportPdf();
    WriteFileAside(QStringLiteral("Ukládá se protokol do souboru %1."), name, bytes);
}

// The fields as typed, with σ, the unit, the lines in use and the description.
void TForm3::buttonmereniClick() {
    if (!shownMeasurement_)
        return;
    const QString name =
        saveDialog_(this, QStringLiteral("Uložit měření"), QString::fromUtf8(kMeasurementFilter));
    if (name.isEmpty())
        return;
    SavedMeasurement saved;
    const int count = shownMeasurement_->count;
    // The texts come from the fields, not from the parsed numbers, so the file keeps them as they
    // were typed. Three lines of six fields copy 18 texts, and the later ones stay at their
    // initial state.
    std::copy_n(fields_.texts.begin(), count * kFieldsPerSuspension, saved.texts.begin());
    saved.section.count = count;
    saved.section.sigma = Utf8(editsigma_->text());
    saved.section.unit = unit();
    saved.section.used = usedLines();
    saved.section.description = description();
    // The lambda carries its own copy of the measurement, so the writing does not depend on the
    // fields or on this function's variables.
    common::RunFileWork(
        QStringLiteral("Ukládá se měření do souboru %1.").arg(common::QuotedFileName(name)),
        [file = name.toStdString(), saved] { WriteMeasurementFile(file, saved); });
}

// Read whole before anything changes; the loader then fills the fields as a
// load does (emptying the description of the last measurement), and what the
// section holds comes back on top.
void TForm3::buttonotevritClick() {
    if (!loader_)
        return;
    const QString name =
        openDialog_(this, QStringLiteral("Otevřít měření"), QString::fromUtf8(kMeasurementFilter));
    if (name.isEmpty())
        return;
    const OpenedMeasurement opened = common::RunFileWork(
        QStringLiteral("Čte se měření ze souboru %1.").arg(common::QuotedFileName(name)),
        [file = name.toStdString()] { return ReadMeasurementFile(file); });
    const std::optional<MeasurementSection>& section = opened.section;
    // A plain coordinate file has no section and so no count to pass on; the loader is then told
    // so with an empty optional.
    loader_(opened.recordLines, section ? std::optional(section->count) : std::nullopt,
            name.toStdString());
    // Must come after the loader, whose clearing of the description would otherwise wipe the
    // restored texts.
    restoreMeasurement(section);
    // Needed because the restored σ and unit do not trigger their handlers, and ticks that did not
    // change emit nothing.
    analyse();
}

// What a section holds; without one (a plain coordinate file) every line in use.
void TForm3::restoreMeasurement(const std::optional<MeasurementSection>& section) {
    // Lines beyond the saved count are ticked too, so that a line added later takes part from the
    // start and does not inherit an old untick.
    for (int k = 0; k < kSuspensionSlots; ++k)
        checkpouzit_[std::size_t(k)]->setChecked(!section || k >= section->count ||
                                                 section->used[std::size_t(k)]);
    if (!section)
        return;
    // Stops the two change handlers from analysing with one new value and one old. The blockers
    // release the signals at the end of the function.
    const QSignalBlocker sigma(editsigma_), unit(editjednotka_);
    editsigma_->setText(Text(section->sigma));
    editjednotka_->setText(Text(section->unit));
    // The blocked handler would have stored the unit, so it is done here.
    Settings().setValue(QLatin1String(kUnitKey), editjednotka_->text());
    for (const auto& described : kDescriptionFields)
        panel_.get<QLineEdit>(described.edit)->setText(Text(section->description.*described.field));
}

QString TForm3::RunOpenDialog(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QDir::currentPath(), filter);
}

QString TForm3::RunSaveDialog(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent, title, QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix of the chosen type when the name has none.
    auto suffixOf = [](const QString& typeFilter) {
        // Takes the first pattern of the filter: "Obrázek PNG (*.png)" gives "png", and "(*.jpg
        // *.jpeg)" would give "jpg". A filter such as "Všechny soubory (*)" has no "*." and gives
        // an empty suffix, so the name stays as typed.
        const qsizetype star = typeFilter.indexOf(QStringLiteral("*."));
        return star < 0 ? QString()
                        : typeFilter.mid(star + 2)
                              .section(QLatin1Char(')'), 0, 0)
                              .section(QLatin1Char(' '), 0, 0);
    };
    // The dialog starts with the first filter and emits filterSelected when the user picks one, so
    // the suffix of the first is set by hand.
    dialog.setDefaultSuffix(suffixOf(filter.section(QStringLiteral(";;"), 0, 0)));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    // Cancelling gives an empty name, which the callers take as the sign to do nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace cogcalc
