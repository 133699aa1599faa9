// Selecting and copying a label's text, as the user does it.
#include "common/gui/copyable_label.h"
#include "tests/common/gui/program_application.h"
#include "tests/common/gui/window_active.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// Drives a label by focus, keys, mouse and context menu, and checks what becomes selected and what
// reaches the clipboard. Each test passes its label to MakeCopyable(), shows it and waits for its
// window to become active before giving out the focus. Selection stays off until the label is
// first reached, so the order of focus, pointer and selection matters throughout.
const QString kText = QStringLiteral("Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2");

class CopyableLabelTest : public QObject {
    Q_OBJECT

    // The label's context menu, as a right click opens it.
    static QMenu* openMenu(QLabel& label) {
        // Sent straight to the label and handled before sendEvent() returns, so the menu must be
        // an open popup by the next line. The result is null if no menu opened, which callers
        // check.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                label.mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(&label, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

  private slots:
    void copies_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // 0: nothing selected
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Ctrl+C without a selection") << 0 << 0 << false << kText;
        QTest::newRow("Ctrl+C, a word") << 9 << 6 << false << "primky";
        // Character 16 is the "1" of the first line; eight characters on from there take in "1:
        // 2", the line break and "Odc".
        QTest::newRow("Ctrl+C across lines") << 16 << 8 << false << "1: 2\nOdc";
        QTest::newRow("menu without a selection") << 0 << 0 << true << kText;
        QTest::newRow("menu, a word") << 0 << 8 << true << "Odchylka";
    }
    void copies() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, byMenu);
        QFETCH(QString, copied);
        QLabel label;
        label.setTextFormat(Qt::PlainText);
        label.setText(kText);
        label.setFocusPolicy(Qt::StrongFocus);
        common::MakeCopyable(&label);
        // Turning on text interaction makes QLabel choose a focus policy of its own, so the policy
        // set by the window is checked here and again after a touch below.
        QCOMPARE(label.focusPolicy(), Qt::StrongFocus);
        label.show();
        QVERIFY(common::testing::WaitForActive(&label));
        // Must come before setSelection(), which a QLabel ignores while its text is not
        // selectable.
        label.setFocus();
        if (length > 0)
            label.setSelection(start, length);
        // A known other text, so that a copy that does nothing cannot pass on what an earlier row
        // left behind.
        QApplication::clipboard()->setText(QStringLiteral("before"));

        if (byMenu) {
            QMenu* menu = openMenu(label);
            QVERIFY(menu);
            menu->actions().at(0)->trigger();
            // Triggering an action from code does not close the popup.
            menu->close();
        } else {
            QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void selectAllFromTheKeyboardAndTheMenu() {
        QLabel label(kText);
        label.setTextFormat(Qt::PlainText);
        common::MakeCopyable(&label);
        label.show();
        QVERIFY(common::testing::WaitForActive(&label));
        label.setFocus();
        QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
        // Lengths are compared because selected text can carry U+2029 in place of a line break,
        // still one character each.
        QCOMPARE(label.selectedText().size(), kText.size());

        // Drops the keyboard's selection, or the last check would pass without the menu doing
        // anything.
        label.setSelection(0, 0);
        QMenu* menu = openMenu(label);
        QVERIFY(menu);
        // The part after the tab is the shortcut, which is left open here.
        QVERIFY(menu->actions().at(0)->text().startsWith(QStringLiteral("&Kopírovat\t")));
        QVERIFY(menu->actions().at(1)->text().startsWith(QStringLiteral("Vybrat &vše\t")));
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(label.selectedText().size(), kText.size());
    }

    // A label becomes selectable only when it is first reached, so that a
    // window's empty result labels cost nothing until then; the first press,
    // drag or double click must select all the same.
    void theFirstTouchSelects_data() {
        QTest::addColumn<bool>("pointerFirst"); // the pointer over the label before the press
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("a drag, straight away") << false << false;
        QTest::newRow("a drag, the pointer over it first") << true << false;
        QTest::newRow("a double click on a word") << false << true;
    }
    void theFirstTouchSelects() {
        QFETCH(bool, pointerFirst);
        QFETCH(bool, doubleClick);
        // The focus starts elsewhere, as it does in a window.
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* labelHere = new QLabel(&window);
        QLabel& label = *labelHere;
        label.move(0, 40);
        label.setTextFormat(Qt::PlainText);
        label.setText(kText);
        // No layout sizes the label, so it must fit its text for the points below to hit it.
        label.adjustSize();
        label.setFocusPolicy(Qt::ClickFocus);
        common::MakeCopyable(&label);
        window.show();
        QVERIFY(common::testing::WaitForActive(&window));
        field->setFocus();
        // The precondition of the test: neither showing the window nor focusing the field has
        // reached the label.
        QVERIFY(!(label.textInteractionFlags() & Qt::TextSelectableByMouse));
        if (pointerFirst) {
            QEnterEvent enter(QPointF(2, 2), label.mapToGlobal(QPointF(2, 2)),
                              label.mapToGlobal(QPointF(2, 2)));
            // Entering alone must turn selection on, before any button is pressed.
            QApplication::sendEvent(&label, &enter);
            QVERIFY(label.textInteractionFlags() & Qt::TextSelectableByMouse);
        }

        // The width of "Odchylka " leads to character 9, the "p" of "primky"; two pixels more land
        // inside it, and half a line height keeps to the first line.
        const QPoint wordStart(label.fontMetrics().horizontalAdvance(QStringLiteral("Odchylka ")) +
                                   2,
                               label.fontMetrics().height() / 2);
        if (doubleClick) {
            QTest::mouseDClick(&label, Qt::LeftButton, {}, wordStart);
            QCOMPARE(label.selectedText(), QStringLiteral("primky"));
        } else {
            QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(1, 2));
            QTest::mouseMove(&label, wordStart);
            QTest::mouseRelease(&label, Qt::LeftButton, {}, wordStart);
            // Only the start is compared, since the space or a letter at the end of the drag may
            // fall on either side.
            QVERIFY(label.selectedText().startsWith(QStringLiteral("Odchylka")));
        }
        QCOMPARE(label.focusPolicy(), Qt::ClickFocus);
        // The touch must also take the focus from the field, or Ctrl+C would not go to the label.
        QCOMPARE(QApplication::focusWidget(), &label);
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<CopyableLabelTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_copyable_label.moc"
