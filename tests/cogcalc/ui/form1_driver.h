// Drives the measurement window as an operator would: controls are found by
// object name, texts are typed with key events, buttons are clicked with the
// mouse so that failures travel through the application's error handler.
#pragma once

#include "cogcalc/core/coordinate_fields.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace cogcalc::testing {

class Form1Driver {
  public:
    explicit Form1Driver(QWidget* form) : form_(form) {}

    template <typename T = QWidget> T* control(const QString& name) const {
        T* found = form_->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* edit(int number) const {
        return control<QLineEdit>(QStringLiteral("Edit%1").arg(number));
    }
    // Coordinate field i in the order of coordinate_fields.h.
    QLineEdit* field(int i) const { return edit(cogcalc::CoordinateFieldEditNumber(i)); }
    QLabel* label(const QString& name) const { return control<QLabel>(name); }
    QComboBox* selector() const { return control<QComboBox>(QStringLiteral("ComboBox1")); }

    void click(const QString& button) const {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // Replaces the whole text of a field, as select-all and typing does.
    static void type(QLineEdit* edit, const QString& text) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // Types the values into the coordinate fields from field 0 on.
    void typeCoordinates(const QStringList& values) const {
        for (int i = 0; i < values.size(); ++i)
            type(field(i), values[i]);
    }

    // Opens the selector's list and clicks the item.
    void pick(int index) const {
        QComboBox* box = selector();
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QRect item = list->visualRect(box->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

    // Types over the selector's text.
    void typeSelector(const QString& text) const { type(selector()->lineEdit(), text); }

    // The suspensions 1 to 5 whose rows are shown: heading, both point
    // labels and all six fields. A row shown only in part appears as -k.
    QList<int> shownSuspensions() const {
        static constexpr int kLabels[cogcalc::kSuspensionSlots][3] = {
            {12, 4, 5}, {13, 6, 7}, {14, 8, 9}, {15, 10, 11}, {20, 18, 19}};
        QList<int> shown;
        for (int s = 0; s < cogcalc::kSuspensionSlots; ++s) {
            int visible = 0;
            for (int n : kLabels[s])
                visible += label(QStringLiteral("Label%1").arg(n))->isVisible();
            for (int f = 0; f < cogcalc::kFieldsPerSuspension; ++f)
                visible += field(s * cogcalc::kFieldsPerSuspension + f)->isVisible();
            if (visible == 9)
                shown.append(s + 1);
            else if (visible > 0)
                shown.append(-(s + 1));
        }
        return shown;
    }

  private:
    QWidget* form_;
};

} // namespace cogcalc::testing
