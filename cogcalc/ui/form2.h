// The save-results window Form2 of cogcalc: four check boxes choosing the
// sections of the results log, the log's file name with its browse button,
// and "Uložit!", which writes the log (results_log.h) from the captions the
// measurement window (its ResultsSource) shows at that moment and hides the
// window.
//
//   name       kind      left, top   size       start text
//   CheckBox1  check     16, 20      217 x 33   "Uložit souřadnice bodů přímek zavěšení", ticked
//   CheckBox2  check     16, 50      265 x 25   "Uložit vypočtenou polohu těžiště", ticked
//   Button1    button    96, 248     121 x 33   "Uložit!"
//   Edit25     edit      12, 206     293 x 21   "log.dat"
//
// With CheckBox1 ticked the log starts with the coordinates of the last
// successful computation, the points it was computed from, whatever the
// fields hold by now.
//
// The window lives as long as the program: closing it only hides it, so the
// ticks and the name stay for the next showing. A failed save leaves it shown.
// Owned by the measurement window, it stays above it. Return and Enter press
// "Uložit!" (or the focused button), Escape hides the window as its close box
// does.
#pragma once

#include "cogcalc/core/results_log.h"
#include "cogcalc/ui/file_dialogs.h"
#include "cogcalc/ui/results_source.h"

#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace cogcalc {

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    // results: the measurement window, whose captions are saved; it must
    // outlive this window. owner: the window it stays above.
    explicit TForm2(const ResultsSource& results, QWidget* owner = nullptr);

    // Replaces the file-save dialog of Button3 (tests).
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

  public slots:
    void Button1Click();
    void Button3Click();

  private:
    LogSections tickedSections() const;
    std::optional<std::string> coordinatesSection() const;

    const ResultsSource& results_;
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QCheckBox* checkBox4_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    QLineEdit* edit25_ = nullptr;
    SaveDialog saveDialog_ = RunSaveDialog;
};

} // namespace cogcalc
