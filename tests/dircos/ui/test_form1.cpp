/*
 * Drives the direction cosine window as a user would and checks what it shows. A data row sets the
 * nine inputs, a click on the run button computes, and the tests then read the four result fields,
 * the recorded error messages and the tooltips. The form and the message list are shared members,
 * rebuilt by init() before each test function and each data row, so no row sees another's results.
 * The decimal symbol belongs to the application object and outlives a form, so it is set once at
 * the start and again after each test.
 */
#include "dircos/ui/form1.h"
#include "dircos/ui/result_field.h"
#include "tests/common/gui/accessible_tree.h"
#include "tests/common/gui/program_application.h"

#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// One error as the program handed it to the presenter. Recording it instead of showing a box keeps
// a failing click from waiting for someone to close a dialog.
struct Message {
    QString caption;
    QString text;
};

// The nine inputs in window order: P1 x y z, P2 x y z, Q x y z.
const char* const kInputs[] = {"Edit1", "Edit2",  "Edit3",  "Edit4", "Edit5",
                               "Edit6", "Edit10", "Edit11", "Edit12"};
// In the order in which every expected list is written: the cosines for x, y and z, then the
// distance of Q. The numbering has a gap because Edit10 to Edit12 are inputs.
const char* const kResults[] = {"Edit7", "Edit8", "Edit9", "Edit13"};

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<dircos::TForm1> form_;
    std::vector<Message> messages_;

    // Stops the whole run when the field is missing, so callers may dereference the result
    // unchecked. QVERIFY would not do here: it returns from the function without a value.
    QLineEdit* edit(const char* name) const {
        auto* e = form_->findChild<QLineEdit*>(QString::fromUtf8(name));
        if (!e)
            qFatal("no field %s", name);
        return e;
    }
    QPushButton* button() const {
        return form_->findChild<QPushButton*>(QStringLiteral("Button_run"));
    }
    // Needs nine texts in the order of kInputs. setText replaces the content without key events;
    // typedInputs() covers the keyboard path.
    void typeInputs(const QStringList& texts) {
        for (int i = 0; i < 9; ++i)
            edit(kInputs[i])->setText(texts[i]);
    }
    QStringList results() const {
        QStringList r;
        for (const char* name : kResults)
            r << edit(name)->text();
        return r;
    }
    // The mouse events are delivered before this returns, so the tests read results and messages
    // straight after it.
    void clickRun() { QTest::mouseClick(button(), Qt::LeftButton); }

  private slots:
    // Fixes the point as decimal symbol, so that the expected texts do not depend on the settings
    // of the machine. The unchecked cast requires the running application to be a
    // common::Application.
    void initTestCase() {
        static_cast<common::Application*>(qApp)->setDecimalSymbolSource(
            [] { return QStringLiteral("."); });
    }
    // The presenter is in place before the form exists, so an error raised while the form is being
    // built or shown would be recorded too.
    void init() {
        messages_.clear();
        common::SetErrorPresenter([this](const QString& caption, const QString& text) {
            messages_.push_back({caption, text});
        });
        form_ = std::make_unique<dircos::TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // Runs after a failed check as well. The form goes first, while the presenter that refers to
    // this object is still installed. Setting the symbol source again matters after
    // localeChange(), whose source refers to a local variable that is gone by now.
    void cleanup() {
        form_.reset();
        common::SetErrorPresenter({});
        static_cast<common::Application*>(qApp)->setDecimalSymbolSource(
            [] { return QStringLiteral("."); });
    }

    void window() {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Výpočet směrových cosinů"));
        QCOMPARE(form_->palette().color(QPalette::Window),
                 form_->palette().color(QPalette::Button));
        QCOMPARE(form_->font().families(), common::FormFont().families());
        QCOMPARE(form_->font().pointSize(), 8);
        // Sizeable: no fixed size.
        QVERIFY(form_->minimumSize() != form_->maximumSize());
        // Thirteen edits, four labels and one button. The search is recursive, so a helper widget
        // or a container added anywhere in the form changes the count; controls_data() has a row
        // for each of the 18.
        QCOMPARE(form_->findChildren<QWidget*>().size(), 18);
        for (QWidget* child : form_->findChildren<QWidget*>()) {
            QVERIFY2(child->isVisible(), qPrintable(child->objectName()));
            QVERIFY2(child->isEnabled(), qPrintable(child->objectName()));
            // The result fields must accept typing too; the tooltip test overwrites one of them.
            if (auto* e = qobject_cast<QLineEdit*>(child))
                QVERIFY2(!e->isReadOnly(), qPrintable(child->objectName()));
        }
    }

    void controls_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // The row name doubles as the widget's object name: controls() looks the widget up by the
        // current data tag, so a row cannot be given a descriptive name instead.
        auto row = [](const char* name, const char* kind, QRect geometry, const char* text) {
            QTest::newRow(name) << QString::fromUtf8(kind) << geometry << QString::fromUtf8(text);
        };
        row("Edit1", "edit", {24, 16, 73, 21}, "Edit1");
        // All nine inputs start with the text "Edit1", whatever their own name. startTextsFail()
        // relies on this text not being a number.
        row("Edit2", "edit", {120, 16, 73, 21}, "Edit1");
        row("Edit3", "edit", {216, 16, 73, 21}, "Edit1");
        row("Edit4", "edit", {24, 48, 73, 21}, "Edit1");
        row("Edit5", "edit", {120, 48, 73, 21}, "Edit1");
        row("Edit6", "edit", {216, 48, 73, 21}, "Edit1");
        row("Button_run", "button", {24, 96, 265, 25}, "Spočítej směrové cosiny");
        row("Edit10", "edit", {32, 128, 73, 21}, "Edit1");
        row("Edit11", "edit", {128, 128, 73, 21}, "Edit1");
        row("Edit12", "edit", {224, 128, 73, 21}, "Edit1");
        row("Label1", "label", {24, 208, 3, 13}, "");
        row("Label2", "label", {88, 200, 38, 13}, "Cos alfa");
        row("Label3", "label", {88, 232, 42, 13}, "Cos beta");
        row("Label4", "label", {88, 264, 55, 13}, "Cos gamma");
        row("Edit7", "edit", {168, 200, 113, 21}, "");
        row("Edit8", "edit", {168, 232, 113, 21}, "");
        row("Edit9", "edit", {168, 264, 113, 21}, "");
        row("Edit13", "edit", {96, 312, 137, 21}, "Edit13");
    }
    void controls() {
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QWidget* w = form_->findChild<QWidget*>(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(w);
        if (kind == "label") {
            auto* label = qobject_cast<QLabel*>(w);
            QVERIFY(label);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // A label may grow to its text in a wider fallback font, never shrink.
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->height(), geometry.height());
            QVERIFY(label->width() >= geometry.width());
            // Guards against clipped text where the font in use is wider than the listed width
            // allows.
            QVERIFY(label->width() >= label->sizeHint().width());
        } else {
            QCOMPARE(w->geometry(), geometry);
            if (kind == "button") {
                QVERIFY(qobject_cast<QPushButton*>(w));
                QCOMPARE(qobject_cast<QPushButton*>(w)->text(), text);
                // A property that was never set converts to 0, so this also fails when it is
                // missing.
                QCOMPARE(w->property("helpContext").toInt(), 7);
            } else {
                QVERIFY(qobject_cast<QLineEdit*>(w));
                QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), text);
            }
        }
    }

    // Focus starts in Edit1 and Tab walks the fields in the window's order.
    void tabOrder() {
        // Without an active window no widget has the focus, and focusWidget() in the loop would be
        // null.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QStringList visited;
        // There are 14 stops, so the fifteenth entry shows that Tab wraps round to Edit1. The name
        // is noted before the key is sent, which makes the first entry the initial focus.
        for (int i = 0; i < 15; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
                                       "Button_run", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
                                       "Edit12", "Edit13", "Edit1"}));
    }

    void successfulClick_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("expected");
        // The direction is (0, 0, 2), giving cosines 0, 0, 1. The fourth value is the length of
        // the part of Q, taken from the origin, at right angles to the direction: for (3, 4, 5)
        // against z that is the root of 9 + 16, so 5.
        QTest::newRow("along z") << QStringList{"1", "1", "1", "1", "1", "3", "3", "4", "5"}
                                 << QStringList{"0", "0", "1", "5"};
        QTest::newRow("Q at P1") << QStringList{"1", "0", "0", "1", "1", "0", "1", "0", "0"}
                                 << QStringList{"0", "1", "0", "1"};
        // Direction (1, 2, 2) has length 3, giving 1/3 and 2/3 to 15 significant digits. Q (2, -1,
        // 0) is at right angles to it, so the distance is its full length, the root of 5.
        QTest::newRow("thirds") << QStringList{"0", "0", "0", "1", "2", "2", "2", "-1", "0"}
                                << QStringList{"0.333333333333333", "0.666666666666667",
                                               "0.666666666666667", "2.23606797749979"};
    }
    void successfulClick() {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, expected);
        typeInputs(inputs);
        clickRun();
        QCOMPARE(results(), expected);
        QVERIFY(messages_.empty());
        for (int i = 0; i < 9; ++i)
            QCOMPARE(edit(kInputs[i])->text(), inputs[i]);
        // Long results show their leading digits.
        for (const char* name : kResults)
            QCOMPARE(edit(name)->cursorPosition(), 0);
    }

    // Return or Enter on the focused button computes, as Space does.
    void enterOnTheButtonComputes() {
        typeInputs({"1", "1", "1", "1", "1", "3", "3", "4", "5"});
        button()->setFocus();
        QTest::keyClick(button(), Qt::Key_Return);
        QCOMPARE(results(), (QStringList{"0", "0", "1", "5"}));
        // Other inputs than before, so that results left over from Return cannot pass for those of
        // Enter.
        typeInputs({"0", "0", "0", "1", "2", "2", "2", "-1", "0"});
        QTest::keyClick(button(), Qt::Key_Enter);
        QCOMPARE(results().last(), QStringLiteral("2.23606797749979"));
        QVERIFY(messages_.empty());
    }

    // The inputs and results as a screen reader reads them, over the
    // accessibility interface.
    void fieldsHaveAccessibleNames() {
        const QMap<QString, common::testing::AccessibleNode> nodes =
            common::testing::AccessibleNodes(form_.get());
        const QStringList names{"P1 x", "P1 y", "P1 z", "P2 x", "P2 y",
                                "P2 z", "Q x",  "Q y",  "Q z"};
        for (int i = 0; i < 9; ++i) {
            // value() gives an empty node for an unknown key, so a field missing from the tree
            // fails the comparison rather than crashing.
            QCOMPARE(nodes.value(kInputs[i]).name, names[i]);
            QCOMPARE(nodes.value(kInputs[i]).role, QAccessible::EditableText);
        }
        const QStringList results{"Cos alfa", "Cos beta", "Cos gamma", "Vzdálenost bodu Q"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(nodes.value(kResults[i]).name, results[i]);
            QCOMPARE(nodes.value(kResults[i]).role, QAccessible::EditableText);
        }
        QCOMPARE(nodes.value("Button_run").name, QStringLiteral("Spočítej směrové cosiny"));
    }

    // A result wider than its field shows its first digits and tells the
    // whole text in its tooltip; results that fit have none.
    void longResultHasTheWholeTextInItsTooltip() {
        // The direction is (3, 1E-300, 0). Its length is 3 in a double, so cos beta is 1E-300 / 3,
        // a text with 15 digits and an exponent.
        typeInputs({"0", "0", "0", "3", "1E-300", "0", "0", "0", "0"});
        clickRun();
        const QString cosBeta = QStringLiteral("3.33333333333333E-301");
        QCOMPARE(results(), (QStringList{"1", cosBeta, "0", "0"}));
        // Confirms the premise in the font in use: if the text did fit, a tooltip would not be
        // expected.
        QVERIFY(!dircos::FitsInField(*edit("Edit8"), cosBeta));
        QCOMPARE(edit("Edit8")->cursorPosition(), 0);
        QCOMPARE(edit("Edit8")->toolTip(), cosBeta);
        for (const char* name : {"Edit7", "Edit9", "Edit13"})
            QCOMPARE(edit(name)->toolTip(), QString());

        // Typed over, the field's tooltip no longer tells an old result.
        edit("Edit8")->selectAll();
        QTest::keyClicks(edit("Edit8"), "12");
        QCOMPARE(edit("Edit8")->toolTip(), QString());

        // The tooltip must come back with a long result and go again when a short one replaces it,
        // even though no key is typed in the field.
        clickRun();
        QCOMPARE(edit("Edit8")->toolTip(), cosBeta);
        typeInputs({"1", "1", "1", "1", "1", "3", "3", "4", "5"});
        clickRun();
        QCOMPARE(edit("Edit8")->text(), QStringLiteral("0"));
        QCOMPARE(edit("Edit8")->toolTip(), QString());
    }

    // Typed through key events, as a user would.
    void typedInputs() {
        const QStringList inputs{"5", "5", "5", "6", "7", "8", "2", "4", "6"};
        for (int i = 0; i < 9; ++i) {
            QLineEdit* e = edit(kInputs[i]);
            // Typed characters replace the selection; without it they would be inserted into the
            // start text "Edit1".
            e->selectAll();
            QTest::keyClicks(e, inputs[i]);
        }
        clickRun();
        // The direction is (1, 2, 3), its length the root of 14, about 3.742, so the first cosine
        // is 1 / 3.742. Q is twice the direction, hence distance 0.
        QCOMPARE(results(),
                 (QStringList{"0.267261241912424", "0.534522483824849", "0.801783725737273", "0"}));
    }

    void startTextsFail() {
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].caption, QStringLiteral("dircos"));
        QCOMPARE(messages_[0].text, QStringLiteral("'Edit1' is not a valid floating point value."));
        // Nothing was written: the cosine fields are still empty and Edit13 still holds its start
        // text.
        QCOMPARE(results(), (QStringList{"", "", "", "Edit13"}));
    }

    // Each failure after a good click: fields the click had not yet written
    // keep the earlier results.
    void failingClick_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        const QStringList earlier{"0", "0", "1", "5"};
        // Two fields are bad, x3 and y. The message names the first in window order, and only one
        // message appears.
        QTest::newRow("bad third field")
            << QStringList{"1", "2", "x3", "4", "y", "6", "7", "8", "9"}
            << "'x3' is not a valid floating point value." << earlier;
        // P1 and P2 are good here, yet the earlier cosines stay: all nine inputs are converted
        // before any result is written.
        QTest::newRow("bad Q field") << QStringList{"0", "0", "0", "1", "2", "2", "0", "0", "1.5.0"}
                                     << "'1.5.0' is not a valid floating point value." << earlier;
        QTest::newRow("P1 = P2") << QStringList{"2", "3", "4", "2", "3", "4", "0", "0", "0"}
                                 << "Invalid floating point operation." << earlier;
        // The x difference is 2E308, beyond the largest double of about 1.8E308.
        QTest::newRow("direction overflow")
            << QStringList{"-1E308", "0", "0", "1E308", "0", "0", "0", "0", "0"}
            << "Floating point overflow." << earlier;
        // The direction is (0, 1E-300, 0), so the cosines 0, 1, 0 are found and written. The
        // overflow comes later, in the distance, which leaves the earlier 5 in the last field.
        QTest::newRow("short d, far Q")
            << QStringList{"0", "0", "0", "0", "1E-300", "0", "1", "1E300", "0"}
            << "Floating point overflow." << QStringList{"0", "1", "0", "5"};
    }
    void failingClick() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        // Puts known results in the fields first, so that a field left alone can be told from one
        // that was written.
        typeInputs({"1", "1", "1", "1", "1", "3", "3", "4", "5"});
        clickRun();
        QCOMPARE(results(), (QStringList{"0", "0", "1", "5"}));
        QVERIFY(messages_.empty());

        typeInputs(inputs);
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].caption, QStringLiteral("dircos"));
        QCOMPARE(messages_[0].text, message);
        QCOMPARE(results(), expected);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(edit(kInputs[i])->text(), inputs[i]);

        // The program goes on: the next click computes again.
        typeInputs({"1", "0", "0", "1", "1", "0", "1", "0", "0"});
        // The count of messages stays at one, and 0, 1, 0, 1 differs from every row's expected
        // results, so the fields must have been written anew.
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(results(), (QStringList{"0", "1", "0", "1"}));
    }

    // The separator is the one read at the last locale change, not the
    // setting of the moment.
    void localeChange() {
        auto* app = static_cast<common::Application*>(qApp);
        QString symbol = QStringLiteral(".");
        // The source reads the local variable by reference, so assigning to it plays the part of a
        // user changing the system setting.
        app->setDecimalSymbolSource([&symbol] { return symbol; });
        typeInputs({"0,5", "0", "0", "1,5", "0", "0", "0", "2,5", "-,25"});

        // Changing the setting alone has no effect yet: the click still reads with the point and
        // refuses "0,5".
        symbol = QStringLiteral(",");
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].text, QStringLiteral("'0,5' is not a valid floating point value."));
        QCOMPARE(results(), (QStringList{"", "", "", "Edit13"}));

        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and be sent a second time below.
        QCoreApplication::sendEvent(qApp, &change);
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{1});
        // Results are written with the comma as well. Q is (0, 2.5, -0.25) against the x axis: the
        // root of 6.25 + 0.0625. "-,25" shows that the digit before the separator may be left out.
        QCOMPARE(results(), (QStringList{"1", "0", "0", "2,51246890528022"}));

        // Back to the point: the comma texts are refused again.
        symbol = QStringLiteral(".");
        QCoreApplication::sendEvent(qApp, &change);
        clickRun();
        QCOMPARE(messages_.size(), std::size_t{2});
        // The refused click leaves the earlier results standing, comma included.
        QCOMPARE(results(), (QStringList{"1", "0", "0", "2,51246890528022"}));
    }

    // F1 on the button neither computes nor shows anything.
    void helpKeyIsHarmless() {
        // Valid inputs, so that an unwanted click would change the results and not merely raise a
        // message.
        typeInputs({"1", "1", "1", "1", "1", "3", "3", "4", "5"});
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        button()->setFocus();
        QSignalSpy clicked(button(), &QPushButton::clicked);
        QTest::keyClick(button(), Qt::Key_F1);
        QTest::keyClick(form_.get(), Qt::Key_F1);
        // Gives anything F1 may have queued the chance to appear before the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(clicked.count(), 0);
        QVERIFY(messages_.empty());
        QCOMPARE(results(), (QStringList{"", "", "", "Edit13"}));
        QVERIFY(form_->isVisible());
        // The form is the sole top-level widget: no help window or dialog was created, not even a
        // hidden one.
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
    }
};

// The last part of this path is the caption "dircos" that the error tests expect, so changing it
// breaks them.
int main(int argc, char** argv) {
    // The title comes from the executable's name, as for the real program.
    return common::testing::RunAsProgram<TestForm1>("/opt/mechcalc/bin/dircos", argc, argv);
}

#include "test_form1.moc"
