// The one window of dircos: P1, P2 and Q typed into nine fields, one button
// that computes the direction cosines of P2 - P1 and the distance of Q from
// the line through the origin with that direction (dircos/core).
//
//   row 1  Edit1  Edit2  Edit3     P1 x, y, z
//   row 2  Edit4  Edit5  Edit6     P2 x, y, z
//          Button_run
//   row 3  Edit10 Edit11 Edit12    Q x, y, z
//   Edit7, Edit8, Edit9            cos alfa, cos beta, cos gamma
//   Edit13                         the distance
//
// The controls sit at fixed client-area positions (a table for
// common/gui/window_builder.h); failures of the computation escape
// Button_runClick to the application's error handler.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace dircos {

class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // The outer size of the window, frame included.
    static constexpr int kOuterWidth = 374;
    static constexpr int kOuterHeight = 398;

    explicit TForm1(QWidget* parent = nullptr);

  public slots:
    void Button_runClick();

  private:
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QLineEdit* edit3_;
    QLineEdit* edit4_;
    QLineEdit* edit5_;
    QLineEdit* edit6_;
    QLineEdit* edit10_;
    QLineEdit* edit11_;
    QLineEdit* edit12_;
    QLineEdit* edit7_;
    QLineEdit* edit8_;
    QLineEdit* edit9_;
    QLineEdit* edit13_;
};

} // namespace dircos
