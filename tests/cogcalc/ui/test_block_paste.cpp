// A block copied from a spreadsheet, pasted into the measurement window's
// coordinate fields.
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/selector_index.h"
#include "common/gui/message_box.h"
#include "tests/cogcalc/ui/form1_driver.h"
#include "tests/common/gui/program_application.h"
#include "tests/common/gui/window_active.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using cogcalc::testing::Form1Driver;

// The fields as the window opens: "Edit1", "Edit2", "Edit3" by column.
QStringList StartTexts() {
    // The number repeats every three fields: field 4 holds "Edit2", as 4 % 3 + 1 is 2.
    QStringList texts;
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
        texts << QStringLiteral("Edit%1").arg(i % 3 + 1);
    return texts;
}

// Works on its own copy, so the caller's list stays as it was. The values must fit: from 27, three
// values replace the last fields, 27 to 29.
QStringList With(QStringList texts, int from, const QStringList& values) {
    for (int i = 0; i < values.size(); ++i)
        texts[from + i] = values[i];
    return texts;
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row gets a new window with its
// start texts and no count picked.
class BlockPasteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<cogcalc::TForm1> form_;
    std::unique_ptr<Form1Driver> ui_;
    // Error texts presented since init; a block paste has to leave this empty.
    std::vector<QString> shown_;

    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            texts << ui_->field(i)->text();
        return texts;
    }

    // Pastes the clipboard into field i with Ctrl+V, or with its context menu.
    void paste(int i, bool byMenu) {
        QLineEdit* field = ui_->field(i);
        field->setFocus();
        if (!byMenu) {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        // The field must return from this event with its menu still open, because the menu is then
        // looked up as the active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                field->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(field, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* pasteAction = nullptr;
        // Only the start of the text is compared, since Qt may append the shortcut to it; the
        // ampersand marks the access key.
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                pasteAction = action;
        QVERIFY(pasteAction);
        pasteAction->trigger();
        // Triggering the action from code does not close the menu, and an open popup would keep
        // taking the input.
        menu->close();
    }

  private slots:
    void init() {
        shown_.clear();
        // Set before the window is made, so that errors raised while it opens are recorded too.
        common::SetErrorPresenter(
            [this](const QString&, const QString& text) { shown_.push_back(text); });
        form_ = std::make_unique<cogcalc::TForm1>();
        ui_ = std::make_unique<Form1Driver>(form_.get());
        form_->show();
        // Without an active window setFocus would not take effect, and the focus check after the
        // paste would fail.
        QVERIFY(common::testing::WaitForActive(form_.get()));
    }
    void cleanup() {
        // The driver holds a plain pointer to the window and so goes first. The presenter captures
        // this object and goes last, still catching errors raised while the window closes.
        ui_.reset();
        form_.reset();
        common::SetErrorPresenter({});
    }

    void pasteFillsTheFieldsInGridOrder_data() {
        QTest::addColumn<int>("field"); // the coordinate field pasted into
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("count"); // picked first, so that the field is shown
        // The selector after the paste: it shows the suspensions the block reached.
        QTest::addColumn<int>("countAfter");
        const QStringList start = StartTexts();
        // Four rows of three cells fill fields 0 to 11. The line feed after the last row must not
        // count as another cell, or field 12 would lose its "Edit1".
        const QString rows = QStringLiteral("0\t0\t0\r\n0\t0\t1\r\n0\t4\t0\r\n1\t4\t0\r\n");
        const QStringList example{"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"};
        QTest::newRow("spreadsheet rows into Edit1")
            << 0 << rows << false << With(start, 0, example) << -1 << -1;
        QTest::newRow("the same through the context menu")
            << 0 << rows << true << With(start, 0, example) << -1 << -1;
        // Each suspension has six fields, so 9 to 11 are the second point of suspension 2 and 12
        // to 17 are suspension 3. The nine cells end at field 17, which raises the count to 3. The
        // commas inside the cells are decimal commas; semicolons separate the cells.
        QTest::newRow("from point B of suspension 2 into the hidden suspension 3")
            << 9 << "1,5;2,5;3,5\n4;5;6\n7;8;9" << false
            << With(start, 9, {"1,5", "2,5", "3,5", "4", "5", "6", "7", "8", "9"}) << -1 << 3;
        QStringList five;
        for (int i = 0; i < 30; ++i)
            five << QString::number(i);
        QTest::newRow("five rows of a suspension each with the count at 2")
            << 0
            << five.mid(0, 6).join(u'\t') + u'\n' + five.mid(6, 6).join(u'\t') + u'\n' +
                   five.mid(12, 6).join(u'\t') + u'\n' + five.mid(18, 6).join(u'\t') + u'\n' +
                   five.mid(24, 6).join(u'\t')
            << false << five << 2 << 5;
        // The 18 values end in suspension 3, and the count of 4 must not drop to 3.
        QTest::newRow("three rows with the count at 4")
            << 0 << five.mid(0, 18).join(u'\t') << false << With(start, 0, five.mid(0, 18)) << 4
            << 4;
        // Only fields 27, 28 and 29 are left, so the cells 4 and 5 are dropped.
        QTest::newRow("stops at Edit31")
            << 27 << "1\t2\t3\t4\t5" << false << With(start, 27, {"1", "2", "3"}) << 5 << 5;
        // The empty cell keeps its place: if it were skipped, 9 would land in field 4 instead of
        // field 5.
        QTest::newRow("an empty cell empties its field")
            << 3 << "7\t\t9" << false << With(start, 3, {"7", "", "9"}) << -1 << -1;
    }
    void pasteFillsTheFieldsInGridOrder() {
        QFETCH(int, field);
        QFETCH(QString, clipboard);
        QFETCH(bool, byMenu);
        QFETCH(QStringList, texts);
        QFETCH(int, count);
        QFETCH(int, countAfter);
        if (count > 0)
            ui_->pick(count);
        // Read after the pick, so that only the paste can account for a difference.
        const QString shownBefore = ui_->label("vystup")->text();
        QApplication::clipboard()->setText(clipboard);
        paste(field, byMenu);
        QCOMPARE(fieldTexts(), texts);
        // Nothing is computed; the count grows only to show what was filled.
        QCOMPARE(cogcalc::ItemIndex(*ui_->selector()), countAfter);
        QList<int> shown;
        // With no count picked the selector is at -1 and the rows of suspensions 1 and 2 are
        // shown, hence the minimum of 2.
        for (int k = 1; k <= std::max(countAfter, 2); ++k)
            shown << k;
        QCOMPARE(ui_->shownSuspensions(), shown);
        QCOMPARE(ui_->label("vystup")->text(), shownBefore);
        QVERIFY(shown_.empty());
        // The focus stays where the paste began, however far the block ran on.
        QCOMPARE(QApplication::focusWidget(), ui_->field(field));
    }

    // One value pastes as Qt pastes: at the cursor, over the selection.
    void aSingleValuePastesAtTheCursor_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+V") << "12,5" << false;
        QTest::newRow("context menu") << "12,5" << true;
    }
    void aSingleValuePastesAtTheCursor() {
        QFETCH(QString, clipboard);
        QFETCH(bool, byMenu);
        QLineEdit* field = ui_->field(4);
        field->setFocus();
        field->setSelection(1, 3); // "dit" of "Edit2"
        QApplication::clipboard()->setText(clipboard);
        paste(4, byMenu);
        // "E" and "2" remain around the pasted "12,5". The comma does not split the value into two
        // cells, so the neighbouring fields keep their texts.
        QCOMPARE(field->text(), QStringLiteral("E12,52"));
        QCOMPARE(fieldTexts(), With(StartTexts(), 4, {"E12,52"}));
    }

    // Each filled field takes its cell as an edit of its own: Ctrl+Z in it
    // brings back what it held.
    void eachFilledFieldUndoes() {
        QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
        paste(0, false);
        QCOMPARE(fieldTexts().mid(0, 3), QStringList({"1", "2", "3"}));
        QTest::keyClick(ui_->field(1), Qt::Key_Z, Qt::ControlModifier);
        // Only field 1 goes back; its neighbours keep their cells. Filling the fields with
        // QLineEdit::setText would fail here, as that clears the undo history.
        QCOMPARE(fieldTexts().mid(0, 3), QStringList({"1", "Edit2", "3"}));
    }
};

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<BlockPasteTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_block_paste.moc"
