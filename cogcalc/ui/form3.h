// The analysis window Form3 of cogcalc, "Analýza měření": the last computed
// measurement in 3-D (scene_view.h) beside the numbers of its least-squares
// analysis, with a copy of the numbers for a spreadsheet, the picture as PNG
// or SVG, an A4 report as PDF and the coordinates as a coordinate file.
//
// The window shows a snapshot of a successful computation, never the
// measurement window's fields, so what it shows matches the result labels
// whatever has been typed since. The numbers and texts come from the Qt-free
// units of cogcalc/view; the window only places them. Saves go through a
// save dialog; a failure is thrown to the application's central handler and
// leaves no half-written file under the chosen name.
#pragma once

#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace cogcalc {

class SceneView;

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    // A window of its own above the owner (the measurement window).
    explicit TForm3(QWidget* owner = nullptr);

    // Shows this measurement from now on.
    void setSnapshot(const MeasurementSnapshot& snapshot);

    // The save dialog: title and type filter in, the chosen path out (empty
    // when cancelled). Tests replace it.
    using SaveDialog =
        std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    static QString RunSaveDialog(QWidget* parent, const QString& title, const QString& filter);

    SceneView* sceneView() const { return sceneView_; }

    // The report as PDF bytes, and the picture as PNG or SVG bytes (tests).
    QByteArray reportPdf() const;
    QByteArray pictureBytes(bool svg) const;

  public slots:
    void buttonkopirovatClick();
    void buttonobrazekClick();
    void buttonprotokolClick();
    void buttonmereniClick();
    void editsigmaChange();

  private:
    void buildControls();
    void refresh();
    void showNumbers();

    std::optional<MeasurementSnapshot> snapshot_;
    std::optional<AnalysedLines> analysed_;
    std::string analysisFailure_;
    std::string sigmaFailure_;

    SceneView* sceneView_ = nullptr;
    QLineEdit* editsigma_ = nullptr;
    // The numbers panel: a caption and a value label per shown value, in
    // the order of kShownValues (form3.cpp).
    struct ValueLabels {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
    };
    std::vector<ValueLabels> values_;
    QLabel* labelvarovani_ = nullptr;
    QTableWidget* tableprimky_ = nullptr;
    QPushButton* buttonkopirovat_ = nullptr;
    SaveDialog saveDialog_ = RunSaveDialog;
};

} // namespace cogcalc
