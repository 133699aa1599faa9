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
// The window lives as long as the program: closing it only hides it, so the
// ticks and the name stay for the next showing. A failed save leaves it shown.
#pragma once

#include "cogcalc/core/results_log.h"
#include "cogcalc/ui/file_dialogs.h"
#include "cogcalc/ui/results_source.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace cogcalc {

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    // results: the measurement window, whose captions are saved; it must
    // outlive this window.
    explicit TForm2(const ResultsSource& results);

    // Replaces the file-save dialog of Button3 (tests).
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

  public slots:
    void Button1Click();
    void Button3Click();

  private:
    LogSections tickedSections() const;

    const ResultsSource& results_;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QCheckBox* checkBox4_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    QLineEdit* edit25_ = nullptr;
    SaveDialog saveDialog_ = RunSaveDialog;
};

} // namespace cogcalc
