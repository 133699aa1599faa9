// The measurement window Form1 of cogcalc: the suspension-count selector,
// the 5 x 6 grid of coordinate fields, the coordinate file row, the compute
// button, the result labels and the buttons of the save-results and the
// analysis windows. The analysis window is made at the first click of
// buttonanalyza; from then on it follows the fields (form3.h) and is told of
// every change of a field or the selector, and of every coordinate file
// loaded; its "Otevřít měření..." loads into the fields as Button1 does.
//
// The window keeps the measurement only as the texts of its fields and the
// selector's index; each handler reads the controls, calls the core and
// writes back. Failures are thrown out of the handlers to the application's
// central error handler, so whatever a handler changed before it failed
// stays on the screen.
//
//   selector index   suspensions shown
//   2 / 3 / 4 / 5    1-2 / 1-3 / 1-4 / 1-5
//   -1, 0, 1         unchanged
//
// For everyday work: Return or Enter presses a focused button, and in a
// coordinate field it computes as Button2 does (in the selector it only
// confirms the count). A block of numbers pasted into a coordinate field
// fills the fields from there on (block_paste.h); where it reaches a
// suspension the selector hides, the selector shows up to that one. The four result labels
// can be selected and copied; once they hold a result, Tab reaches them
// after the buttons. On a screen smaller than the layout the window's
// content scrolls (scrolling_content.h); where it fits nothing moves.
#pragma once

#include "cogcalc/core/compute_action.h"
#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/coordinate_reader.h"
#include "cogcalc/ui/file_dialogs.h"
#include "cogcalc/ui/form3.h"
#include "cogcalc/ui/results_source.h"
#include "common/gui/window_builder.h"

#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cogcalc {

class TForm1 : public QWidget, public ResultsSource, private ResultView, private CoordinateForm {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);

    // The save-results window that buttonuloz shows; it stays hidden until then.
    void setSaveWindow(QWidget* form2) { saveWindow_ = form2; }

    // Replaces the file-open dialog of Button3 (tests).
    void setOpenDialog(OpenDialog dialog) { openDialog_ = std::move(dialog); }

    // ResultsSource
    ResultCaptions ShownCaptions() const override;
    const MeasurementSnapshot* LastMeasurement() const override;

  public slots:
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void buttonulozClick();
    void buttonanalyzaClick();

  private:
    // CoordinateForm
    int SelectorIndex() const override;
    void SetCoordinateText(int field, const std::string& utf8) override;
    // ResultView
    void ShowPartialResultsHeading() override;
    void ShowResults(const ResultTexts& texts) override;

    CoordinateTexts coordinateTexts() const;
    MeasurementFields measurementFields() const;
    void makeResultsCopyable();
    void showSuspensionsUpTo(int lastField);
    void tellAnalysisWindow();
    // What the analysis window's "Otevřít měření..." read, loaded as Button1Click loads.
    void loadMeasurement(std::span<const std::string> recordLines, std::optional<int> count,
                         const std::string& fileName);

    QWidget* content_ = nullptr;      // holds the controls; scrolls on small screens
    common::WindowControls controls_; // row k: the controls of suspension k
    std::array<QLineEdit*, kCoordinateFieldCount> coordinateFields_{};
    QComboBox* comboBox1_ = nullptr;
    QLineEdit* edit25_ = nullptr;
    QLabel* vystup_ = nullptr;
    QLabel* finalvystup_ = nullptr;
    QLabel* dilcivysledky_ = nullptr;
    QLabel* odchylky_ = nullptr;
    QLabel* label17_ = nullptr;
    QLabel* label21_ = nullptr;
    QLabel* label22_ = nullptr;
    QPushButton* buttonuloz_ = nullptr;
    QPushButton* buttonanalyza_ = nullptr;
    std::optional<MeasurementSnapshot> lastMeasurement_;
    CoordinateTexts computedTexts_{}; // the fields lastMeasurement_ was computed from
    std::string loadedFile_;          // the coordinate file last loaded
    QWidget* saveWindow_ = nullptr;
    TForm3* analysisWindow_ = nullptr; // made at the first click of buttonanalyza
    OpenDialog openDialog_ = RunOpenDialog;
};

} // namespace cogcalc
