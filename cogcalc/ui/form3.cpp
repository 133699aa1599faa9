#include "cogcalc/ui/form3.h"

#include "cogcalc/core/coordinate_writer.h"
#include "cogcalc/ui/report_pdf.h"
#include "cogcalc/ui/scene_export.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/analysis_texts.h"
#include "cogcalc/view/measurement_report.h"
#include "cogcalc/view/saved_bytes.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/decimal_separator.h"
#include "common/exceptions.h"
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

} // namespace

// A dialog-type window, so the window manager keeps it above its owner; it
// can still be maximised, for a larger view.
TForm3::TForm3(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Analýza měření"));
    buildControls();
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
    auto value = [&](const char* name, const QString& caption) {
        QLabel* shown = PlainLabel(QString(), this);
        shown->setObjectName(QLatin1String(name));
        shown->setAccessibleName(caption);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        numbers->addWidget(PlainLabel(caption, this), row, 0, Qt::AlignTop);
        numbers->addWidget(shown, row, 1);
        ++row;
        return shown;
    };
    labelcentrum_ = value("labelcentrum", QStringLiteral("Těžiště MNČ c"));
    labelu_ = value("labelu", QStringLiteral("Nejistota u"));
    labelpolosirky_ = value("labelpolosirky", QStringLiteral("Poloviční šířky 95 % (k·u)"));
    labels0_ = value("labels0", QStringLiteral("s0"));
    labelnu_ = value("labelnu", QStringLiteral("Stupně volnosti ν"));
    labelk95_ = value("labelk95", QStringLiteral("k (95 %)"));
    labelpodminenost_ = value("labelpodminenost", QStringLiteral("Číslo podmíněnosti"));
    labeluhel_ = value("labeluhel", QStringLiteral("Nejmenší úhel přímek"));
    labelvzdalenost_ = value("labelvzdalenost", QStringLiteral("Vzdálenost |T − c|"));

    auto* sigmaCaption = PlainLabel(QString::fromUtf8(kSigmaCaption), this);
    editsigma_ = new QLineEdit(this);
    editsigma_->setObjectName(QStringLiteral("editsigma"));
    editsigma_->setAccessibleName(QString::fromUtf8(kSigmaCaption));
    sigmaCaption->setBuddy(editsigma_);
    numbers->addWidget(sigmaCaption, row, 0);
    numbers->addWidget(editsigma_, row, 1);
    ++row;
    labelsigmau_ = value("labelsigmau", QStringLiteral("Nejistota z σ"));
    labelsigmapolosirky_ = value("labelsigmapolosirky", QStringLiteral("Poloviční šířky 95 % z σ"));
    labelsigmak95_ = value("labelsigmak95", QStringLiteral("k (95 %) z σ"));
    numbers->setColumnStretch(1, 1);

    labelvarovani_ = PlainLabel(QString(), this);
    labelvarovani_->setObjectName(QStringLiteral("labelvarovani"));
    labelvarovani_->setAccessibleName(QStringLiteral("Upozornění"));
    labelvarovani_->setWordWrap(true);
    labelvarovani_->setStyleSheet(QStringLiteral("color: #b00000"));

    tableprimky_ = new QTableWidget(0, 4, this);
    tableprimky_->setObjectName(QStringLiteral("tableprimky"));
    tableprimky_->setAccessibleName(QStringLiteral("Přímky zavěšení"));
    tableprimky_->setHorizontalHeaderLabels({QStringLiteral("Přímka"), QStringLiteral("Reziduum"),
                                             QStringLiteral("Posun bez ní"),
                                             QStringLiteral("Odlehlá")});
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
    std::optional<double> sigma;
    sigmaFailure_.clear();
    try {
        sigma = ParseStatedSigma(editsigma_->text().toStdString());
    } catch (const SigmaError& failure) {
        sigmaFailure_ = failure.what();
    }
    analysis_.reset();
    analysisFailure_.clear();
    const std::vector<MeasuredLine> lines = SnapshotLines(*snapshot_);
    try {
        analysis_ = AnalyseLines(lines, sigma);
    } catch (const AnalysisError& failure) {
        analysisFailure_ = failure.what();
    }
    sceneView_->setScene(BuildAnalysisScene(*snapshot_, analysis_ ? &*analysis_ : nullptr));
    showNumbers();
}

void TForm3::showNumbers() {
    const std::string& separator = common::DecimalSeparator();
    AnalysisSummary s;
    std::vector<LineRow> rows;
    if (analysis_) {
        s = SummariseAnalysis(*snapshot_, *analysis_, separator);
        rows = LineRows(*analysis_, separator);
    } else {
        s.warning = analysisFailure_;
    }
    if (!sigmaFailure_.empty())
        s.sigmaU = sigmaFailure_;
    const std::pair<QLabel*, const std::string*> shown[] = {
        {labelcentrum_, &s.centre},
        {labelu_, &s.u},
        {labelpolosirky_, &s.halfWidths},
        {labels0_, &s.s0},
        {labelnu_, &s.dof},
        {labelk95_, &s.k95},
        {labelpodminenost_, &s.condition},
        {labeluhel_, &s.minAngle},
        {labelvzdalenost_, &s.distance},
        {labelvarovani_, &s.warning},
        {labelsigmau_, &s.sigmaU},
        {labelsigmapolosirky_, &s.sigmaHalfWidths},
        {labelsigmak95_, &s.sigmaK95},
    };
    for (const auto& [label, text] : shown)
        label->setText(Text(*text));
    labelvarovani_->setVisible(!s.warning.empty());

    tableprimky_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const LineRow& line = rows[std::size_t(r)];
        const std::string* cells[] = {&line.line, &line.residual, &line.shift, &line.outlier};
        for (int c = 0; c < 4; ++c)
            tableprimky_->setItem(r, c, new QTableWidgetItem(Text(*cells[c])));
    }
    buttonkopirovat_->setEnabled(analysis_.has_value());
}

void TForm3::buttonkopirovatClick() {
    if (!snapshot_ || !analysis_)
        return;
    QGuiApplication::clipboard()->setText(
        Text(TabSeparated(AnalysisTable(*snapshot_, *analysis_, common::DecimalSeparator()))));
}

QByteArray TForm3::pictureBytes(bool svg) const {
    const QSize size = sceneView_->size();
    return svg ? SceneSvg(*sceneView_, size) : ScenePng(*sceneView_, size);
}

QByteArray TForm3::reportPdf() const {
    if (!snapshot_)
        return {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ReportPdf(BuildMeasurementReport(*snapshot_, analysis_ ? &*analysis_ : nullptr,
                                            analysisFailure_, local, common::DecimalSeparator()),
                     *sceneView_);
}

void TForm3::buttonobrazekClick() {
    const QString name = saveDialog_(this, QStringLiteral("Uložit obrázek"),
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"));
    if (name.isEmpty())
        return;
    const QByteArray bytes = pictureBytes(PictureIsSvg(name));
    SaveFileBytes(name.toStdString(),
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
    SaveFileBytes(name.toStdString(),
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
