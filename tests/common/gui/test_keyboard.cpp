// Return, Enter and Escape in a window, typed as key events into the focused
// control.
#include "common/gui/keyboard.h"
#include "tests/common/gui/program_application.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A window as the save window is: check box, field, a browse button and the
// default button.
class Window : public QWidget {
  public:
    // The window owns its four child controls, so nothing here deletes them. keys() finds them by
    // object name: a name changed here must change in the focus column of keys_data() too, or
    // findChild() returns null and setFocus() is called on it.
    Window() {
        box = new QCheckBox(QStringLiteral("box"), this);
        box->setObjectName(QStringLiteral("box"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field"));
        browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(QStringLiteral("browse"));
        save = new QPushButton(QStringLiteral("save"), this);
        save->setObjectName(QStringLiteral("save"));
        QObject::connect(browse, &QPushButton::clicked, [this] { ++browseClicks; });
        QObject::connect(save, &QPushButton::clicked, [this] { ++saveClicks; });
    }
    QCheckBox* box;
    QLineEdit* field;
    QPushButton* browse;
    QPushButton* save;
    int browseClicks = 0, saveClicks = 0, closes = 0;

  protected:
    // Counts close events, so that a window merely hidden is told apart from one that was closed;
    // the base class then lets the closing go on.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    // Expected counts start from zero in each row, as keys() builds a new window every time. The
    // number of closings has no column because it follows from shown: 0 when the window stays, 1
    // when it goes.
    void keys_data() {
        QTest::addColumn<bool>("saveWindow"); // SaveWindowKeys, else EnterPressesFocusedButton
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("browseClicks");
        QTest::addColumn<int>("saveClicks");
        QTest::addColumn<bool>("shown");

        QTest::newRow("returnOnAButton")
            << false << "browse" << int(Qt::Key_Return) << 1 << 0 << true;
        QTest::newRow("enterOnAButton")
            << false << "browse" << int(Qt::Key_Enter) << 1 << 0 << true;
        // With no default button named, Return in a field leaves both counts at 0 and Escape
        // leaves the window up; the same keys in a save window save and close.
        QTest::newRow("returnInAFieldOfAPlainWindow")
            << false << "field" << int(Qt::Key_Return) << 0 << 0 << true;
        QTest::newRow("escapeInAPlainWindow")
            << false << "field" << int(Qt::Key_Escape) << 0 << 0 << true;
        QTest::newRow("returnOnTheOtherButtonOfASaveWindow")
            << true << "browse" << int(Qt::Key_Return) << 1 << 0 << true;
        QTest::newRow("returnOnTheDefaultButton")
            << true << "save" << int(Qt::Key_Return) << 0 << 1 << true;
        QTest::newRow("returnInAField") << true << "field" << int(Qt::Key_Return) << 0 << 1 << true;
        QTest::newRow("enterOnACheckBox") << true << "box" << int(Qt::Key_Enter) << 0 << 1 << true;
        QTest::newRow("escapeInAField")
            << true << "field" << int(Qt::Key_Escape) << 0 << 0 << false;
        QTest::newRow("escapeOnAButton")
            << true << "browse" << int(Qt::Key_Escape) << 0 << 0 << false;
    }
    void keys() {
        QFETCH(bool, saveWindow);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, browseClicks);
        QFETCH(int, saveClicks);
        QFETCH(bool, shown);

        Window window;
        if (saveWindow)
            common::SaveWindowKeys(&window, window.save);
        else
            common::EnterPressesFocusedButton(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* target = window.findChild<QWidget*>(focus);
        target->setFocus();
        // Compared again at the end: Enter on the check box has to save and leave the tick alone,
        // so a key that did both would fail.
        const bool ticked = window.box->isChecked();

        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(window.browseClicks, browseClicks);
        QCOMPARE(window.saveClicks, saveClicks);
        QCOMPARE(window.isVisible(), shown);
        QCOMPARE(window.closes, shown ? 0 : 1); // through the close event, as the close box
        QCOMPARE(window.box->isChecked(), ticked);
    }

    // Separate presses count, auto-repeated ones do not. Each target gets two ordinary presses and
    // one repeat, with no release between them: the browse button takes 2 clicks itself, then the
    // field gives the default button 2. A repeat let through would make a count 3.
    void aHeldKeyPressesOnce() {
        Window window;
        common::SaveWindowKeys(&window, window.save);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QWidget* target :
             {static_cast<QWidget*>(window.browse), static_cast<QWidget*>(window.field)}) {
            target->setFocus();
            QTest::sendKeyEvent(QTest::KeyAction::Press, target, Qt::Key_Return, QString(),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Press, target, Qt::Key_Return, QString(),
                                Qt::NoModifier);
            // The last argument marks the event as auto-repeat; sendKeyEvent() has no parameter
            // for that, so this event is built and sent by hand.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
        }
        QCOMPARE(window.browseClicks, 2);
        QCOMPARE(window.saveClicks, 2);
    }

    // Qt clicks a button when Space is released, so keyClick(), which sends press and release, is
    // needed here. The save count of 0 shows that Space on the check box only ticks it and does
    // not reach the default button as Enter does.
    void spaceStillPressesAndTicks() {
        Window window;
        common::SaveWindowKeys(&window, window.save);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.browse->setFocus();
        QTest::keyClick(window.browse, Qt::Key_Space);
        window.box->setFocus();
        QTest::keyClick(window.box, Qt::Key_Space);
        QCOMPARE(window.browseClicks, 1);
        QCOMPARE(window.saveClicks, 0);
        QVERIFY(window.box->isChecked());
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<KeyboardTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_keyboard.moc"
