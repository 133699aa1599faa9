#include "cogcalc/ui/form3.h"

#include "cogcalc/core/coordinate_writer.h"
#include "cogcalc/ui/form3_layout.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/field_analysis.h"
#include "cogcalc/view/measurement_report.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/errors/exceptions.h"
#include "common/files/file_writer.h"
#include "common/gui/application.h"
#include "common/gui/keyboard.h"
#include "common/gui/scrolling_content.h"
#include "common/gui/utf8_text.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace cogcalc {
namespace {

using common::Text;

// The reliability block of the line table: captions with the unit, one row
// per line.
void ShowReliability(common::WindowControls& panel, const AnalysisPresentation& p, bool analysed,
                     const std::string& unit) {
    const std::array<std::string, 4> captions = ReliabilityCaptions(unit);
    const char* const names[] = {"captionvaha", "captionredundance", "captionmdb",
                                 "captionvlivmdb"};
    constexpr std::size_t kFirstReliabilityColumn = 7;
    for (std::size_t c = 0; c < captions.size(); ++c) {
        auto* caption = panel.get<QLabel>(names[c]);
        caption->setText(Text(captions[c]));
        caption->adjustSize();
        if (kFirstReliabilityColumn + c < p.lineTooltips.size())
            caption->setToolTip(Text(p.lineTooltips[kFirstReliabilityColumn + c]));
    }
    for (int k = 1; k <= kSuspensionSlots; ++k) {
        const LineTexts empty{};
        const LineTexts& line =
            analysed && k <= int(p.lines.size()) ? p.lines[std::size_t(k - 1)] : empty;
        const std::string number = std::to_string(k);
        panel.get<QLabel>("labelvaha" + number)->setText(Text(line.weight));
        panel.get<QLabel>("labelredundance" + number)->setText(Text(line.redundancy));
        panel.get<QLabel>("labelmdb" + number)->setText(Text(line.mdb));
        panel.get<QLabel>("labelvlivmdb" + number)->setText(Text(line.mdbEffect));
    }
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QSettings Settings() {
    return QSettings(QStringLiteral("mechcalc"), QStringLiteral("cogcalc"));
}

constexpr char kGeometryKey[] = "analyza/geometrie";
constexpr char kUnitKey[] = "analyza/jednotka";
constexpr char kMeasuredByKey[] = "analyza/meril";
constexpr char kInstrumentKey[] = "analyza/pristroj";

constexpr char kHint[] = "Levé tlačítko otáčí · kolečko zvětšuje · pravé, prostřední nebo "
                         "Shift+levé posouvá · dvojklik nebo 0: výchozí pohled";

// The fields of one computation: its stored coordinates as the shortest
// texts that read back to them.
MeasurementFields FieldsOf(const MeasurementSnapshot& snapshot) {
    MeasurementFields fields;
    const std::string& separator = common::DecimalSeparator();
    for (int k = 0; k < snapshot.count; ++k) {
        const SuspensionLine& line = snapshot.suspensions[std::size_t(k)];
        const common::Double values[] = {line.A.x, line.A.y, line.A.z,
                                         line.B.x, line.B.y, line.B.z};
        for (int v = 0; v < kFieldsPerSuspension; ++v)
            fields.texts[std::size_t(k * kFieldsPerSuspension + v)] =
                CoordinateText(values[v].value(), separator);
    }
    fields.count = snapshot.count;
    fields.computed = snapshot;
    fields.computedFromThese = true;
    return fields;
}

// The numbers panel: caption and value label of each shown value.
struct PanelValue {
    const char* caption;
    const char* value;
    ShownValue AnalysisPresentation::*shown;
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
    {"captionsigmau", "labelsigmau", &AnalysisPresentation::sigmaU},
    {"captionsigmapolosirky", "labelsigmapolosirky", &AnalysisPresentation::sigmaEllipsoid},
    {"captionsigmak95", "labelsigmak95", &AnalysisPresentation::sigma},
    {"captionrozptyl", "labelrozptyl", &AnalysisPresentation::varianceTest},
};

} // namespace

// A dialog-type window, so the window manager keeps it above its owner; it
// can still be maximised, for a larger view.
TForm3::TForm3(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Analýza měření"));
    common::ApplyFormStyle(this);
    buildControls();
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(kFollowDelayMs);
    connect(follow_, &QTimer::timeout, this, &TForm3::analyse);
    resize(form3::kWidth, form3::kHeight);
}

TForm3::~TForm3() = default;

void TForm3::buildControls() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(form3::kBarHeight);
    bar_ = common::BuildControls(bar, form3::ViewBar());
    sceneView_ = new SceneView(this);
    auto* hint = new QLabel(QString::fromUtf8(kHint), this);
    hint->setObjectName(QStringLiteral("labelnapoveda"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAccessibleName(QStringLiteral("Nápověda k pohledu"));
    hint->setWordWrap(true); // one line where the view is wide enough

    auto* panel = new QWidget(this);
    panel->setFixedWidth(form3::kPanelWidth);
    QWidget* content = common::MakeScrollingContent(panel);
    panel_ = common::BuildControls(content, form3::Panel());
    common::FitContentToControls(content);
    auto* actions = new QWidget(this);
    actions->setFixedSize(form3::kPanelWidth, form3::kActionsHeight);
    actions_ = common::BuildControls(actions, form3::Actions());

    auto* left = new QVBoxLayout;
    left->addWidget(bar);
    left->addWidget(sceneView_, 1);
    left->addWidget(hint);
    auto* right = new QVBoxLayout;
    right->addWidget(panel, 1);
    right->addWidget(actions);
    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(6, 6, 6, 6);
    whole->addLayout(left, 1);
    whole->addLayout(right);

    static constexpr struct {
        const char* name;
        ViewPreset preset;
        const char* key;
    } kViews[] = {{"buttonzepredu", ViewPreset::Front, "1"},
                  {"buttonshora", ViewPreset::Top, "2"},
                  {"buttonzboku", ViewPreset::Side, "3"},
                  {"buttonizometricky", ViewPreset::Isometric, "4"}};
    for (const auto& view : kViews) {
        auto* button = bar_.get<QPushButton>(view.name);
        button->setToolTip(QStringLiteral("Klávesa %1 v pohledu").arg(QLatin1String(view.key)));
        const ViewPreset preset = view.preset;
        connect(button, &QPushButton::clicked, sceneView_,
                [this, preset] { sceneView_->showPreset(preset); });
    }
    checklegenda_ = bar_.get<QCheckBox>("checklegenda");
    checkmrizka_ = bar_.get<QCheckBox>("checkmrizka");
    editsigma_ = panel_.get<QLineEdit>("editsigma");
    editjednotka_ = panel_.get<QLineEdit>("editjednotka");
    labelstav_ = panel_.get<QLabel>("labelstav");
    labelvarovani_ = panel_.get<QLabel>("labelvarovani");
    for (QLabel* wrapped : {labelstav_, labelvarovani_, panel_.get<QLabel>("labelsigmau"),
                            panel_.get<QLabel>("labelrozptyl")})
        wrapped->setWordWrap(true);
    labelvarovani_->setStyleSheet(QStringLiteral("color: #b00000"));
    for (std::string_view name : form3::kValueNames) {
        auto* value = panel_.get<QLabel>(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop); // beside its caption
    }
    for (int k = 0; k < kSuspensionSlots; ++k)
        checkpouzit_[std::size_t(k)] = panel_.get<QCheckBox>("checkpouzit" + std::to_string(k + 1));
    buttonkopirovat_ = actions_.get<QPushButton>("buttonkopirovat");
    buttonprotokol_ = actions_.get<QPushButton>("buttonprotokol");
    buttonmereni_ = actions_.get<QPushButton>("buttonmereni");

    QSettings settings = Settings();
    editjednotka_->setText(
        settings.value(QLatin1String(kUnitKey), QStringLiteral("mm")).toString());
    panel_.get<QLineEdit>("editmeril")
        ->setText(settings.value(QLatin1String(kMeasuredByKey)).toString());
    panel_.get<QLineEdit>("editpristroj")
        ->setText(settings.value(QLatin1String(kInstrumentKey)).toString());

    // Tab follows the layout: the view bar, the view, the panel, the actions.
    QWidget::setTabOrder(bar_.get("checkmrizka"), sceneView_);
    QWidget::setTabOrder(sceneView_, editjednotka_);
    QWidget::setTabOrder(panel_.get("editpoznamka"), buttonkopirovat_);

    common::ConnectHandler(buttonkopirovat_, &QPushButton::clicked, this,
                           &TForm3::buttonkopirovatClick);
    common::ConnectHandler(actions_.get<QPushButton>("buttonobrazek"), &QPushButton::clicked, this,
                           &TForm3::buttonobrazekClick);
    common::ConnectHandler(buttonprotokol_, &QPushButton::clicked, this,
                           &TForm3::buttonprotokolClick);
    common::ConnectHandler(buttonmereni_, &QPushButton::clicked, this, &TForm3::buttonmereniClick);
    common::ConnectHandler(editsigma_, &QLineEdit::textChanged, this, &TForm3::editsigmaChange);
    common::ConnectHandler(editjednotka_, &QLineEdit::textChanged, this,
                           &TForm3::editjednotkaChange);
    for (QCheckBox* box : checkpouzit_)
        common::ConnectHandler(box, &QCheckBox::clicked, this, &TForm3::checkpouzitClick);
    common::ConnectHandler(checklegenda_, &QCheckBox::clicked, this, &TForm3::checklegendaClick);
    common::ConnectHandler(checkmrizka_, &QCheckBox::clicked, this, &TForm3::checkmrizkaClick);
    common::SaveWindowKeys(this, nullptr);
}

void TForm3::setFieldsReader(FieldsReader reader) {
    reader_ = std::move(reader);
    analyse();
}

void TForm3::setSnapshot(const MeasurementSnapshot& snapshot) {
    setFieldsReader([fields = FieldsOf(snapshot)] { return fields; });
}

void TForm3::fieldsChanged() {
    if (isVisible())
        follow_->start();
}

void TForm3::editsigmaChange() {
    analyse();
}

void TForm3::editjednotkaChange() {
    Settings().setValue(QLatin1String(kUnitKey), editjednotka_->text());
    analyse();
}

void TForm3::checkpouzitClick() {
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
    const int count = std::clamp(fields_.count, 0, kSuspensionSlots);
    int ticked = 0;
    for (int k = 0; k < count; ++k)
        ticked += checkpouzit_[std::size_t(k)]->isChecked() ? 1 : 0;
    for (int k = 0; k < kSuspensionSlots; ++k) {
        QCheckBox* box = checkpouzit_[std::size_t(k)];
        box->setEnabled(!(box->isChecked() && ticked <= 2));
    }
}

std::array<bool, kSuspensionSlots> TForm3::usedLines() const {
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
    auto field = [this](const char* name) {
        return Utf8(panel_.get<QLineEdit>(name)->text().trimmed());
    };
    return {field("editobjekt"),   field("editzakazka"), field("editmeril"),
            field("editpristroj"), field("editteplota"), field("editpoznamka")};
}

void TForm3::analyse() {
    follow_->stop();
    if (!reader_)
        return;
    fields_ = reader_();
    for (int k = 1; k <= kSuspensionSlots; ++k)
        panel_.showRow(k, k <= fields_.count);
    keepAtLeastTwoLines();
    sceneView_->setUnit(unit());
    const FieldAnalysis read = AnalyseFields(reading());
    analysed_ = read.analysed;
    analysisFailure_ = read.failure;
    showScene(read);
    showNumbers(read);
    buttonkopirovat_->setEnabled(analysed_.has_value());
    buttonprotokol_->setEnabled(freshComputation() != nullptr);
    buttonmereni_->setEnabled(shownMeasurement_.has_value());
}

const MeasurementSnapshot* TForm3::freshComputation() const {
    return fields_.computed && fields_.computedFromThese ? &*fields_.computed : nullptr;
}

FieldReading TForm3::reading() const {
    FieldReading reading;
    reading.fields = fields_.texts;
    reading.itemIndex = fields_.count;
    reading.sigmaText = Utf8(editsigma_->text());
    const std::array<bool, kSuspensionSlots> used = usedLines();
    reading.used.assign(used.begin(), used.end());
    reading.style = style();
    reading.last = freshComputation();
    return reading;
}

// The lines that could be read, drawn; and, when every line of the count
// could, the measurement "Uložit měření..." saves.
void TForm3::showScene(const FieldAnalysis& read) {
    std::vector<NumberedLine> lines;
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
    if (read.count > 0 && lines.size() == std::size_t(read.count))
        shownMeasurement_ = shown;
    sceneView_->setScene(
        BuildAnalysisScene(lines, analysed_ ? &analysed_->analysis : nullptr, freshComputation()));
}

// The numbers panel: without an analysis the captions stay, the values go.
void TForm3::showNumbers(const FieldAnalysis& read) {
    const AnalysisPresentation p =
        read.texts ? *read.texts : PresentAnalysis(AnalysedLines{}, style());
    for (const PanelValue& v : kPanel) {
        const ShownValue& value = p.*v.shown;
        auto* caption = panel_.get<QLabel>(v.caption);
        auto* label = panel_.get<QLabel>(v.value);
        caption->setText(Text(value.caption));
        caption->adjustSize(); // the caption may name the unit
        label->setAccessibleName(Text(value.caption));
        label->setText(read.texts ? Text(value.text) : QString());
        for (QLabel* l : {caption, label})
            l->setToolTip(Text(value.tooltip));
    }
    if (!read.sigmaFailure.empty())
        panel_.get<QLabel>("labelsigmau")->setText(Text(read.sigmaFailure));
    std::string warning = read.failure;
    if (read.texts && p.warnings != std::vector<std::string>{std::string(kNoWarnings)})
        for (const std::string& line : p.warnings)
            warning += (warning.empty() ? "" : "\n") + line;
    labelstav_->setText(fields_.computed && !fields_.computedFromThese ? Text(kStaleNote)
                                                                       : QString());
    labelvarovani_->setText(Text(warning));
    labelvarovani_->setVisible(!warning.empty());
    for (int k = 1; k <= kSuspensionSlots; ++k) {
        const bool analysed = read.texts && k <= int(p.lines.size());
        const LineTexts empty{};
        const LineTexts& line = analysed ? p.lines[std::size_t(k - 1)] : empty;
        const std::string number = std::to_string(k);
        panel_.get<QLabel>("labelreziduum" + number)->setText(Text(line.used ? line.residual : ""));
        panel_.get<QLabel>("labelposun" + number)->setText(Text(line.shift));
        panel_.get<QLabel>("labelp" + number)->setText(Text(line.p));
        panel_.get<QLabel>("labelodlehla" + number)->setText(Text(line.outlier));
    }
    ShowReliability(panel_, p, read.texts.has_value(), unit());
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placeOnScreen();
        placed_ = true;
    }
    analyse();
    sceneView_->setFocus(Qt::OtherFocusReason);
}

void TForm3::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    QSettings settings = Settings();
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings.setValue(QLatin1String(kMeasuredByKey), panel_.get<QLineEdit>("editmeril")->text());
    settings.setValue(QLatin1String(kInstrumentKey), panel_.get<QLineEdit>("editpristroj")->text());
}

// The size and place of the last run where they fit the screen now, else
// the default size centred; always within the available area, frame and
// title bar allowed for.
void TForm3::placeOnScreen() {
    QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    const QSize frame(16, 48); // a window manager's frame and title bar, generously
    const QSize room = available.size() - frame;
    const QByteArray saved = Settings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (saved.isEmpty() || !restoreGeometry(saved))
        resize(form3::kWidth, form3::kHeight);
    QSize size = this->size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
    QRect place(geometry().topLeft(), size);
    if (saved.isEmpty() || !available.contains(place))
        place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
    place.moveTop(std::max(place.top(), available.top() + frame.height() - 8));
    setGeometry(place);
}

void TForm3::buttonkopirovatClick() {
    if (!analysed_)
        return;
    QGuiApplication::clipboard()->setText(Text(TabSeparated(CopyTable(*analysed_, style()))));
}

QByteArray TForm3::pictureBytes(bool svg) const {
    const QSize size = sceneView_->size();
    return svg ? SceneSvg(*sceneView_, size) : ScenePng(*sceneView_, size);
}

QByteArray TForm3::reportPdf() const {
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
    const ReportDocument document = BuildMeasurementReport(
        *fields_.computed, analysed_ ? &*analysed_ : nullptr, analysisFailure_, context);
    return ReportPdf(document, [this](QPainter& painter, QSizeF size, int figure) {
        PaintSceneFigure(*sceneView_, painter, size, figure);
    });
}

void TForm3::buttonobrazekClick() {
    const QString name = saveDialog_(this, QStringLiteral("Uložit obrázek"),
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"));
    if (name.isEmpty())
        return;
    const QByteArray bytes = pictureBytes(PictureIsSvg(name));
    common::WriteWholeFile(name.toStdString(),
                           std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void TForm3::buttonprotokolClick() {
    if (!fields_.computed || !fields_.computedFromThese)
        return;
    const QString name = saveDialog_(this, QStringLiteral("Uložit protokol"),
                                     QStringLiteral("Protokol PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    const QByteArray bytes = reportPdf();
    common::WriteWholeFile(name.toStdString(),
                           std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void TForm3::buttonmereniClick() {
    if (!shownMeasurement_)
        return;
    const QString name =
        saveDialog_(this, QStringLiteral("Uložit měření"),
                    QStringLiteral("Soubor souřadnic (*.dat);;Všechny soubory (*)"));
    if (name.isEmpty())
        return;
    WriteCoordinateFile(name.toStdString(), *shownMeasurement_, common::DecimalSeparator());
}

QString TForm3::RunSaveDialog(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent, title, QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix of the chosen type when the name has none.
    auto suffixOf = [](const QString& typeFilter) {
        const qsizetype star = typeFilter.indexOf(QStringLiteral("*."));
        return star < 0 ? QString()
                        : typeFilter.mid(star + 2)
                              .section(QLatin1Char(')'), 0, 0)
                              .section(QLatin1Char(' '), 0, 0);
    };
    dialog.setDefaultSuffix(suffixOf(filter.section(QStringLiteral(";;"), 0, 0)));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace cogcalc
