// The analysis window Form3 of cogcalc, "Analýza měření": the coordinates
// that the measurement window's fields hold now, in 3-D (scene_view.h),
// beside the numbers of their least-squares analysis, with a copy of the
// numbers for a spreadsheet, the picture as PNG or SVG, an A4 report as PDF
// and the coordinates as a coordinate file.
//
// It follows the fields: while it is shown, every change of a field, of the
// selector or a load (fieldsChanged) analyses them again after kFollowDelayMs.
// T and the partial centres of the last computation are drawn only while the
// fields still hold the texts they were computed from; otherwise a line says
// so. Fields that cannot be analysed are named in the panel and the view
// draws the lines it can. Each line has a check box "Použít"; at least two
// stay ticked, and a line left out is drawn grey and dashed. Every value
// label is named for a screen reader by its caption and its value; every
// check box acts on `toggled`, so the accessibility toggle works as a click.
//
// Keys: the view has the focus on opening, and 1 to 4 turn it only while it
// has; Escape closes; Tab follows the layout (view bar, view, panel, action
// buttons). The window opens beside the measurement window where the screen
// has room for it (beside its fields when that one is maximised), otherwise
// over its results, not its fields; always inside the screen's available
// area, at any size and scale. It keeps its size and place, the unit and the
// fields Měřil, Přístroj and Souřadnicový systém between runs (QSettings).
// The fields of one measurement (Objekt, Číslo zakázky, Zákazník, Číslo
// protokolu, Poznámka) are emptied, and Datum měření set to today, whenever
// the measurement window loads another coordinate file.
//
// Saves go through a save dialog; a failure is thrown to the application's
// central handler and leaves no half-written file under the chosen name.
// "Uložit měření..." writes the measurement whole (measurement_file.h);
// "Otevřít měření..." reads one back: the coordinates and the count into the
// measurement window, as its own load does, then σ, the unit, the lines in
// use and the description. A file it refuses changes nothing.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"
#include "cogcalc/view/field_analysis.h"
#include "cogcalc/view/measurement_description.h"
#include "cogcalc/view/measurement_file.h"
#include "common/gui/window_builder.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;

namespace cogcalc {

class SceneView;

// What the analysis window reads from the measurement window at each analysis.
struct MeasurementFields {
    CoordinateTexts texts{}; // the thirty coordinate fields as typed, UTF-8
    int count = 0;           // the selector's index: 2 to 5 is a count
    // The last successful computation, and whether the fields and the count
    // are still those it was computed from.
    std::optional<MeasurementSnapshot> computed;
    bool computedFromThese = false;
    std::string sourceFile; // the coordinate file last loaded, as named; empty: none
};

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kFollowDelayMs = 150;

    // A window of its own above the owner (the measurement window).
    explicit TForm3(QWidget* owner = nullptr);
    ~TForm3() override;

    // Where the window reads the fields; it analyses them at once.
    using FieldsReader = std::function<MeasurementFields()>;
    void setFieldsReader(FieldsReader reader);
    // Fields as the computation of the snapshot left them (tests, and a
    // window without a measurement window).
    void setSnapshot(const MeasurementSnapshot& snapshot);

    // The save dialog: title and type filter in, the chosen path out (empty
    // when cancelled). Tests replace it.
    using SaveDialog =
        std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    static QString RunSaveDialog(QWidget* parent, const QString& title, const QString& filter);
    // The open dialog of "Otevřít měření...", the same way.
    using OpenDialog = SaveDialog;
    void setOpenDialog(OpenDialog dialog) { openDialog_ = std::move(dialog); }
    static QString RunOpenDialog(QWidget* parent, const QString& title, const QString& filter);

    // Where "Otevřít měření..." puts what it read: the lines of the point
    // records into the measurement window's fields, after setting the
    // selector to the count when there is one, as loading the named file
    // would. Without it the button is disabled.
    using MeasurementLoader =
        std::function<void(std::span<const std::string> recordLines, std::optional<int> count,
                           const std::string& fileName)>;
    void setMeasurementLoader(MeasurementLoader loader);

    SceneView* sceneView() const { return sceneView_; }

    // What the report's head takes from the window.
    MeasurementDescription description() const;
    std::string unit() const;                             // as typed in "Jednotka", UTF-8
    std::array<bool, kSuspensionSlots> usedLines() const; // line k at k - 1
    // The analysis shown now; empty when the fields cannot be analysed.
    std::optional<LineAnalysis> analysis() const {
        return analysed_ ? std::optional(analysed_->analysis) : std::nullopt;
    }

    // The report as PDF bytes, and the picture as PNG or SVG bytes (tests).
    QByteArray reportPdf() const;
    QByteArray pictureBytes(bool svg) const;

  public slots:
    // A field, the selector or a load changed the measurement window.
    void fieldsChanged();
    // The measurement window loaded another coordinate file: the fields of
    // one measurement are emptied.
    void coordinateFileLoaded();
    // Analyses what the fields hold now (the pause's end).
    void analyse();

    void buttonkopirovatClick();
    void buttonobrazekClick();
    void buttonprotokolClick();
    void buttonmereniClick();
    void buttonotevritClick();
    void editsigmaChange();
    void editjednotkaChange();
    void checkpouzitClick();
    void checklegendaClick();
    void checkmrizkaClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void placeOnScreen();
    void sizeParts();
    void keepAtLeastTwoLines();
    void restoreMeasurement(const std::optional<MeasurementSection>& section);
    FieldReading reading() const;
    const MeasurementSnapshot* freshComputation() const; // null when the fields changed since
    void showScene(const FieldAnalysis& read);
    void showNumbers(const FieldAnalysis& read);
    void showLineTable(const AnalysisPresentation* p);
    void layOutPanel(QWidget* panel);
    PresentationStyle style() const; // the unit and the locale's decimal mark

    FieldsReader reader_;
    MeasurementFields fields_;
    std::optional<AnalysedLines> analysed_;
    std::optional<MeasurementSnapshot> shownMeasurement_; // what "Uložit měření..." saves
    std::string analysisFailure_;

    common::WindowControls bar_, panel_, actions_;
    SceneView* sceneView_ = nullptr;
    QTimer* follow_ = nullptr;
    QLineEdit* editsigma_ = nullptr;
    QLineEdit* editjednotka_ = nullptr;
    QLabel* labelstav_ = nullptr;
    QLabel* labelvarovani_ = nullptr;
    QCheckBox* checklegenda_ = nullptr;
    QCheckBox* checkmrizka_ = nullptr;
    std::array<QCheckBox*, kSuspensionSlots> checkpouzit_{};
    QTabWidget* zalozky_ = nullptr;
    QSplitter* rozdeleni_ = nullptr;
    QGridLayout* lineGrid_ = nullptr;
    std::vector<QLabel*> lineHeaders_; // by column; 0 and 1 are the number and "Použít"
    std::array<std::vector<QLabel*>, kSuspensionSlots> lineCells_{}; // by line, then column
    std::array<QLabel*, kSuspensionSlots> reliabilityNumbers_{};     // the second band's numbers
    static constexpr int kReliabilityBand = kSuspensionSlots + 2;    // its first grid row
    QPushButton* buttonkopirovat_ = nullptr;
    QPushButton* buttonprotokol_ = nullptr;
    QPushButton* buttonmereni_ = nullptr;
    QPushButton* buttonotevrit_ = nullptr;
    SaveDialog saveDialog_ = RunSaveDialog;
    OpenDialog openDialog_ = RunOpenDialog;
    MeasurementLoader loader_;
    bool placed_ = false;
    int placedWidth_ = 0; // until the window has the width it was placed at
};

} // namespace cogcalc
