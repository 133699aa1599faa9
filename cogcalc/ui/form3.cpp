#include "cogcalc/ui/form3.h"

#include "cogcalc/core/coordinate_writer.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/measurement_report.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/decimal_separator.h"
#include "common/exceptions.h"
#include "common/file_writer.h"
#include "common/gui/application.h"
#include "common/gui/keyboard.h"
#include "common/parse_decimal.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <ctime>

namespace cogcalc {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

constexpr char kSigmaCaption[] = "Nejistota měření bodu σ";

// The values of the numbers panel, by object name, in the panel's order;
// the σ field stands before the values from σ.
struct PanelValue {
    const char* name;
    ShownValue AnalysisPresentation::*shown;
};
constexpr PanelValue kShownValues[] = {
    {"labelcentrum", &AnalysisPresentation::centre},
    {"labelu", &AnalysisPresentation::u},
    {"labels0", &AnalysisPresentation::s0},
    {"labelnu", &AnalysisPresentation::dof},
    {"labelk", &AnalysisPresentation::kCoordinate},
    {"labelelipsoid", &AnalysisPresentation::ellipsoid},
    {"labelpodminenost", &AnalysisPresentation::condition},
    {"labeluhel", &AnalysisPresentation::minAngle},
    {"labelvzdalenost", &AnalysisPresentation::distance},
    {"labelsigmau", &AnalysisPresentation::sigmaU},
    {"labelsigmaelipsoid", &AnalysisPresentation::sigmaEllipsoid},
    {"labelsigmatest", &AnalysisPresentation::varianceTest},
};
constexpr std::size_t kFirstSigmaValue = 9;

PresentationStyle Style() {
    return {"mm", common::DecimalSeparator()};
}

} // namespace

// A dialog-type window, so the window manager keeps it above its owner; it
// can still be maximised, for a larger view.
TForm3::TForm3(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Analýza měření"));
    buildControls();
    showNumbers();
    resize(1120, 700);
}

void TForm3::buildControls() {
    auto* views = new QHBoxLayout;
    struct ViewButton {
        const char* name;
        const char* caption;
        const char* key;
        ViewPreset preset;
    };
    static constexpr ViewButton kViews[] = {
        {"buttonzepredu", "Zepředu (x–z)", "1", ViewPreset::Front},
        {"buttonshora", "Shora (x–y)", "2", ViewPreset::Top},
        {"buttonzboku", "Zboku (y–z)", "3", ViewPreset::Side},
        {"buttonizometricky", "Izometricky", "4", ViewPreset::Isometric},
    };
    sceneView_ = new SceneView(this);
    for (const ViewButton& view : kViews) {
        QPushButton* button = Button(view.name, QString::fromUtf8(view.caption), this);
        button->setToolTip(QStringLiteral("Klávesa %1 v pohledu").arg(QLatin1String(view.key)));
        const ViewPreset preset = view.preset;
        connect(button, &QPushButton::clicked, sceneView_,
                [this, preset] { sceneView_->showPreset(preset); });
        views->addWidget(button);
    }
    views->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(views);
    left->addWidget(sceneView_, 1);

    auto* numbers = new QGridLayout;
    int row = 0;
    // Captions and tooltips come with the first analysis (they name the unit).
    auto value = [&](const char* name) {
        QLabel* caption = PlainLabel(QString(), this);
        QLabel* shown = PlainLabel(QString(), this);
        shown->setObjectName(QLatin1String(name));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        numbers->addWidget(caption, row, 0, Qt::AlignTop);
        numbers->addWidget(shown, row, 1);
        ++row;
        values_.push_back({caption, shown});
    };
    for (std::size_t i = 0; i < std::size(kShownValues); ++i) {
        if (i == kFirstSigmaValue) {
            auto* sigmaCaption = PlainLabel(QString::fromUtf8(kSigmaCaption), this);
            editsigma_ = new QLineEdit(this);
            editsigma_->setObjectName(QStringLiteral("editsigma"));
            editsigma_->setAccessibleName(QString::fromUtf8(kSigmaCaption));
            sigmaCaption->setBuddy(editsigma_);
            numbers->addWidget(sigmaCaption, row, 0);
            numbers->addWidget(editsigma_, row, 1);
            ++row;
        }
        value(kShownValues[i].name);
    }
    numbers->setColumnStretch(1, 1);

    labelvarovani_ = PlainLabel(QString(), this);
    labelvarovani_->setObjectName(QStringLiteral("labelvarovani"));
    labelvarovani_->setAccessibleName(QStringLiteral("Upozornění"));
    labelvarovani_->setWordWrap(true);
    labelvarovani_->setStyleSheet(QStringLiteral("color: #b00000"));

    tableprimky_ = new QTableWidget(0, 0, this);
    tableprimky_->setObjectName(QStringLiteral("tableprimky"));
    tableprimky_->setAccessibleName(QStringLiteral("Přímky zavěšení"));
    tableprimky_->verticalHeader()->hide();
    tableprimky_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableprimky_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    buttonkopirovat_ = Button("buttonkopirovat", QStringLiteral("Kopírovat"), this);
    QPushButton* obrazek = Button("buttonobrazek", QStringLiteral("Uložit obrázek..."), this);
    QPushButton* protokol =
        Button("buttonprotokol", QStringLiteral("Uložit protokol (PDF)..."), this);
    QPushButton* mereni = Button("buttonmereni", QStringLiteral("Uložit měření..."), this);
    auto* buttons = new QGridLayout;
    buttons->addWidget(buttonkopirovat_, 0, 0);
    buttons->addWidget(obrazek, 0, 1);
    buttons->addWidget(protokol, 1, 0);
    buttons->addWidget(mereni, 1, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(numbers);
    right->addWidget(labelvarovani_);
    right->addWidget(tableprimky_, 1);
    right->addLayout(buttons);

    auto* panel = new QWidget(this);
    panel->setLayout(right);
    panel->setFixedWidth(430);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addWidget(panel);

    common::ConnectHandler(buttonkopirovat_, &QPushButton::clicked, this,
                           &TForm3::buttonkopirovatClick);
    common::ConnectHandler(obrazek, &QPushButton::clicked, this, &TForm3::buttonobrazekClick);
    common::ConnectHandler(protokol, &QPushButton::clicked, this, &TForm3::buttonprotokolClick);
    common::ConnectHandler(mereni, &QPushButton::clicked, this, &TForm3::buttonmereniClick);
    common::ConnectHandler(editsigma_, &QLineEdit::textChanged, this, &TForm3::editsigmaChange);
    common::EnterPressesFocusedButton(this);
}

void TForm3::setSnapshot(const MeasurementSnapshot& snapshot) {
    snapshot_ = snapshot;
    refresh();
}

void TForm3::editsigmaChange() {
    refresh();
}

void TForm3::refresh() {
    if (!snapshot_)
        return;
    const std::optional<double> sigma =
        StatedSigmaOrNone(editsigma_->text().toStdString(), sigmaFailure_);
    analysed_.reset();
    analysisFailure_.clear();
    try {
        analysed_ = AnalyseUsedLines(SnapshotLines(*snapshot_), {}, sigma);
        const Point& T = snapshot_->T;
        analysed_->T = Eigen::Vector3d(T.x.value(), T.y.value(), T.z.value());
    } catch (const AnalysisError& failure) {
        analysisFailure_ = failure.what();
    }
    sceneView_->setScene(
        BuildAnalysisScene(*snapshot_, analysed_ ? &analysed_->analysis : nullptr));
    showNumbers();
}

void TForm3::showNumbers() {
    // Without an analysis the captions and tooltips stay, the values go.
    const AnalysisPresentation p =
        PresentAnalysis(analysed_ ? *analysed_ : AnalysedLines{}, Style());
    std::string warning = analysisFailure_;
    if (analysed_ && p.warnings != std::vector<std::string>{std::string(kNoWarnings)})
        for (const std::string& line : p.warnings)
            warning += (warning.empty() ? "" : "\n") + line;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const ShownValue& shown = p.*kShownValues[i].shown;
        const auto& [caption, value] = values_[i];
        caption->setText(Text(shown.caption));
        value->setAccessibleName(Text(shown.caption));
        value->setText(analysed_ ? Text(shown.text) : QString());
        for (QLabel* label : {caption, value})
            label->setToolTip(Text(shown.tooltip));
    }
    if (!sigmaFailure_.empty())
        values_[kFirstSigmaValue].value->setText(Text(sigmaFailure_));
    labelvarovani_->setText(Text(warning));
    labelvarovani_->setVisible(!warning.empty());

    tableprimky_->setColumnCount(int(p.lineHeader.size()));
    for (int c = 0; c < int(p.lineHeader.size()); ++c) {
        auto* header = new QTableWidgetItem(Text(p.lineHeader[std::size_t(c)]));
        header->setToolTip(Text(p.lineTooltips[std::size_t(c)]));
        tableprimky_->setHorizontalHeaderItem(c, header);
    }
    tableprimky_->setRowCount(analysed_ ? int(p.lines.size()) : 0);
    for (int r = 0; r < tableprimky_->rowCount(); ++r) {
        const LineTexts& line = p.lines[std::size_t(r)];
        const std::string number = std::to_string(line.number);
        const std::string* cells[] = {&number,         &line.usedText, &line.residual, &line.shift,
                                      &line.statistic, &line.p,        &line.outlier};
        for (int c = 0; c < int(std::size(cells)); ++c)
            tableprimky_->setItem(r, c, new QTableWidgetItem(Text(*cells[c])));
    }
    buttonkopirovat_->setEnabled(analysed_.has_value());
}

void TForm3::buttonkopirovatClick() {
    if (!analysed_)
        return;
    QGuiApplication::clipboard()->setText(Text(TabSeparated(CopyTable(*analysed_, Style()))));
}

QByteArray TForm3::pictureBytes(bool svg) const {
    const QSize size = sceneView_->size();
    return svg ? SceneSvg(*sceneView_, size) : ScenePng(*sceneView_, size);
}

QByteArray TForm3::reportPdf() const {
    if (!snapshot_)
        return {};
    const std::time_t now = std::time(nullptr);
    ReportContext context;
    localtime_r(&now, &context.madeAt);
    context.unit = Style().unit;
    context.separator = Style().separator;
    const ReportDocument document = BuildMeasurementReport(
        *snapshot_, analysed_ ? &*analysed_ : nullptr, analysisFailure_, context);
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
    if (!snapshot_)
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
    if (!snapshot_)
        return;
    const QString name =
        saveDialog_(this, QStringLiteral("Uložit měření"),
                    QStringLiteral("Soubor souřadnic (*.dat);;Všechny soubory (*)"));
    if (name.isEmpty())
        return;
    WriteCoordinateFile(name.toStdString(), *snapshot_, common::DecimalSeparator());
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
