// The save-results window Form2 of cogcalc.
#pragma once

#include <QWidget>

namespace cogcalc {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // mainForm is the measurement window whose result labels are saved.
    explicit TForm2(QWidget* mainForm);

private:
    QWidget* mainForm_;
};

} // namespace cogcalc
