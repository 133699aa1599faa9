// The window builder on a small table of every kind: what each row makes,
// the two ways a label is sized, fonts, start states, tab order, rows, the
// lookup of a built control and the tables it refuses.
#include "common/gui/window_builder.h"

#include "common/gui/window_style.h"
#include "tests/common/gui/window_active.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Tables as test data.
Q_DECLARE_METATYPE(common::ControlEntry)

namespace {

using common::Bold;
using common::BuildControls;
using common::ControlEntry;
using common::kFormFont;
using common::Kind;
using common::Start;
using common::WindowControls;

// The first item is three blanks, not an empty text. The combo box test compares it character for
// character, so trimming captions in the builder would show up there.
constexpr std::string_view kItems[] = {"   ", "2", "3"};

// clang-format off
constexpr ControlEntry kTable[] = {
    {"heading", Kind::Label, {10, 10, 0, 0}, "<b>Dílčí</b>\nvýsledky", Bold(12)},
    {"name", Kind::Edit, {10, 40, 80, 21}, "Edit1", kFormFont, Start::Shown, 0, "Soubor"},
    {.name = "count", .kind = Kind::ComboBox, .geometry = {100, 40, 60, 21}, .text = "zvolte...", .items = kItems},
    {"run", Kind::Button, {10, 70, 80, 25}, "Spočítej", kFormFont, Start::Hidden},
    {"ticked", Kind::CheckBox, {10, 100, 120, 17}, "Uložit", kFormFont, Start::Ticked},
    {"unticked", Kind::CheckBox, {10, 120, 120, 17}, "Neukládat"},
    {.name = "boxed", .kind = Kind::Label, .geometry = {200, 10, 3, 13}, .text = "Cos gamma", .buddy = "name"},
    {"boxedWide", Kind::Label, {200, 30, 300, 13}, "x"},
    {"rowLabel", Kind::Label, {200, 60, 0, 0}, "Bod č. 1", kFormFont, Start::Shown, 2},
    {"rowEdit", Kind::Edit, {250, 60, 65, 21}, "Edit2", kFormFont, Start::Shown, 2},
    {"hiddenRowEdit", Kind::Edit, {250, 90, 65, 21}, "Edit3", kFormFont, Start::Hidden, 3},
};
// clang-format on

// The message of the std::logic_error the action throws.
QString LogicError(const std::function<void()>& action) {
    // Each outcome is turned into text, so a test compares one string and shows what happened
    // instead. The two fallback texts stand in angle brackets and so differ from the messages the
    // tests expect. The handler also takes classes derived from std::logic_error.
    try {
        action();
    } catch (const std::logic_error& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("<another exception>");
    }
    return QStringLiteral("<no failure>");
}

} // namespace

// Every test function and every data row gets a form of its own: init() builds it from kTable and
// cleanup() drops it, so a test may change fonts, texts or visibility without affecting the next.
// The controls are direct children of form_, which deletes them with itself.
class WindowBuilderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> form_;
    // Declared after form_, so it is destroyed first even if cleanup() did not run.
    WindowControls controls_;

    // Finds a control by object name through Qt itself, not through controls_, so the tests have a
    // second way to check the builder's lookup. Only direct children count, which leaves out inner
    // widgets such as the line edit of an editable combo box.
    template <typename T = QWidget> T* child(const char* name) const {
        T* found = form_->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        // A missing control ends the program here, because the callers use the result without
        // testing it for null.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

  private slots:
    void init() {
        form_ = std::make_unique<QWidget>();
        common::ApplyFormStyle(form_.get());
        controls_ = BuildControls(form_.get(), kTable);
        form_->resize(600, 200);
        // A child counts as visible only while its window is shown, so without this step each
        // check for a visible control would fail and the checks for hidden ones would prove
        // nothing.
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        // The lookup is emptied before the form deletes the widgets, so it cannot hand out a
        // control that is gone.
        controls_ = {};
        form_.reset();
    }

    void eachRowMakesOneControl_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry"); // not for labels: they have rules of their own
        // The row name serves twice, as the data tag and as the object name to look up, so it must
        // match a name in kTable. The expected texts pass through fromUtf8 because captions such
        // as "Spočítej" are not ASCII.
        auto row = [](const char* name, const char* className, const char* text, QRect geometry) {
            QTest::newRow(name) << className << QString::fromUtf8(text) << geometry;
        };
        row("heading", "QLabel", "<b>Dílčí</b>\nvýsledky", {});
        row("name", "QLineEdit", "Edit1", {10, 40, 80, 21});
        row("count", "QComboBox", "zvolte...", {100, 40, 60, 21});
        row("run", "QPushButton", "Spočítej", {10, 70, 80, 25});
        row("ticked", "QCheckBox", "Uložit", {10, 100, 120, 17});
        row("boxed", "QLabel", "Cos gamma", {});
        row("rowEdit", "QLineEdit", "Edit2", {250, 60, 65, 21});
    }
    void eachRowMakesOneControl() {
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QWidget* control = child(QTest::currentDataTag());
        // The names are compared exactly, so a class derived from the expected one with its own
        // Q_OBJECT would fail, which a qobject_cast would let pass.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
        QCOMPARE(controls_.get(QTest::currentDataTag()), control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText); // the markup is shown, not applied
            // Labels leave before the geometry check: their data rows carry an empty rectangle,
            // and labelsAreSizedByTheirRule covers their sizes.
            return;
        }
        QCOMPARE(control->geometry(), geometry);
        // Each kind keeps its text under another accessor. Push buttons and check boxes share the
        // branch for QAbstractButton.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
        else if (auto* box = qobject_cast<QComboBox*>(control))
            QCOMPARE(box->currentText(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), text);
    }

    // Qt lists children in the order they were added, and that order also decides the default tab
    // order. As the whole lists are compared, an extra helper object made directly under the form
    // would fail here too.
    void tableOrderIsCreationOrder() {
        QStringList names;
        for (QObject* child : form_->children())
            names << child->objectName();
        QStringList table;
        // The name is passed with its length, since a string view need not end in a zero byte.
        for (const ControlEntry& entry : kTable)
            table << QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        QCOMPARE(names, table);
    }

    // Without a size a label fits its caption; with one it keeps place and
    // height and only widens for a caption that needs it.
    void labelsAreSizedByTheirRule() {
        auto* heading = child<QLabel>("heading");
        QCOMPARE(heading->pos(), QPoint(10, 10));
        QCOMPARE(heading->size(), heading->sizeHint());
        // The line break in the caption counts even though the text is plain, so the label must be
        // taller than one line.
        QVERIFY(heading->height() > heading->fontMetrics().lineSpacing()); // two lines

        // The table gives this label a width of 3, far too little for "Cos gamma". The width grows
        // to the size hint while the position (200, 10) and the height 13 stay.
        auto* boxed = child<QLabel>("boxed");
        QCOMPARE(boxed->pos(), QPoint(200, 10));
        QCOMPARE(boxed->height(), 13);
        QCOMPARE(boxed->width(), boxed->sizeHint().width());
        QVERIFY(boxed->width() > 3);

        // The caption "x" needs far less than 300, so the rectangle comes through unchanged: a
        // label with a size is widened but not shrunk.
        QCOMPARE(child("boxedWide")->geometry(), QRect(200, 30, 300, 13));
    }

    // The box shows "zvolte..." although that is no item. This works because it is editable: the
    // text sits in its line edit while the current index stays -1.
    void comboBoxStartsWithNoItemChosen() {
        auto* box = child<QComboBox>("count");
        QVERIFY(box->isEditable());
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(box->currentIndex(), -1);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, QStringList({"   ", "2", "3"}));
        // Typing a new text adds no item.
        QTest::keyClicks(box->lineEdit(), "7");
        // Return is the key at which an editable box would add the typed text under Qt's default
        // insert policy, so the count of 3 puts NoInsert to the test.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), 3);
    }

    // A QLineEdit cuts texts at 32767 characters unless told otherwise. With 70000 characters the
    // test fails if the builder leaves that limit in place.
    void editsTakeTextsOfAnyLength() {
        const QString longText(70000, QLatin1Char('7'));
        child<QLineEdit>("name")->setText(longText);
        QCOMPARE(child<QLineEdit>("name")->text(), longText);
    }

    void startStates() {
        QVERIFY(!child("run")->isVisible());
        QVERIFY(!child("hiddenRowEdit")->isVisible());
        for (const char* shown : {"heading", "name", "count", "ticked", "unticked", "rowEdit"})
            QVERIFY2(child(shown)->isVisible(), shown);
        QVERIFY(child<QCheckBox>("ticked")->isChecked());
        QVERIFY(!child<QCheckBox>("unticked")->isChecked());
    }

    // The form font is inherited, so it follows the window's; any other is
    // the form font's family at its own size.
    void fontsInheritOrFollowTheTable() {
        auto* heading = child("heading");
        QCOMPARE(heading->font().pointSize(), 12);
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->font().families(), common::FormFont().families());
        QCOMPARE(child("name")->font().pointSize(), 8);
        QVERIFY(!child("name")->font().bold());

        // The new size reaches "name" and also "run", which is hidden at this point. The heading
        // keeps its 12 points because a size set on the widget itself outranks an inherited one.
        QFont larger = form_->font();
        larger.setPointSize(20);
        form_->setFont(larger);
        QCOMPARE(child("name")->font().pointSize(), 20);
        QCOMPARE(child("run")->font().pointSize(), 20);
        QCOMPARE(heading->font().pointSize(), 12);
    }

    void accessibleNamesAndBuddies() {
        QCOMPARE(child("name")->accessibleName(), QStringLiteral("Soubor"));
        // A row that gives no accessible name leaves the property empty; the caption is not copied
        // into it.
        QCOMPARE(child("count")->accessibleName(), QString());
        QCOMPARE(child<QLabel>("boxed")->buddy(), child("name"));
        QCOMPARE(child<QLabel>("heading")->buddy(), nullptr);
    }

    // Tab follows the table, skips labels and hidden controls, and wraps.
    void tabFollowsTheTable() {
        // The application has a focus widget only while one of its windows is active, so the
        // window must be active before the first setFocus() and Tab.
        form_->activateWindow();
        QVERIFY(common::testing::WaitForActive(form_.get()));
        child("name")->setFocus();
        QStringList visited;
        // Five controls can take the focus, so the sixth step is the one that shows the wrap from
        // "rowEdit" back to "name".
        for (int i = 0; i < 6; ++i) {
            QWidget* focus = QApplication::focusWidget();
            while (focus && focus->parentWidget() != form_.get())
                focus = focus->parentWidget(); // the combo box's own line edit
            visited << (focus ? focus->objectName() : QStringLiteral("?"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"name", "count", "ticked", "unticked", "rowEdit", "name"}));
    }

    // Row 0 means belonging to no row: most controls of the table have it, yet row(0) is empty.
    // Numbers below, between and above those in use also give an empty row instead of a failure.
    void rowsShowAndHideTogether() {
        QCOMPARE(controls_.row(2).size(), std::size_t(2));
        QCOMPARE(controls_.row(2)[0], child("rowLabel"));
        QCOMPARE(controls_.row(2)[1], child("rowEdit"));
        QCOMPARE(controls_.row(3).size(), std::size_t(1));
        for (int none : {-1, 0, 1, 4, 100})
            QVERIFY2(controls_.row(none).empty(), qPrintable(QString::number(none)));

        // The two calls swap rows 2 and 3, as a window does when a choice changes its inputs.
        // "name" and "run" belong to no row and must keep their states, one visible and one
        // hidden.
        controls_.showRow(2, false);
        controls_.showRow(3, true);
        QVERIFY(!child("rowLabel")->isVisible());
        QVERIFY(!child("rowEdit")->isVisible());
        QVERIFY(child("hiddenRowEdit")->isVisible());
        QVERIFY(child("name")->isVisible());
        QVERIFY(!child("run")->isVisible());
        controls_.showRow(2, true);
        QVERIFY(child("rowEdit")->isVisible());
        controls_.showRow(7, false); // a row without controls: nothing to do
    }

    void lookupNamesWhatIsMissing() {
        QCOMPARE(LogicError([&] { controls_.get("nothing"); }),
                 QStringLiteral("The window has no QWidget nothing"));
        // The heading exists but is a QLabel, so asking for it as a QLineEdit fails just as a
        // missing name does. The message names the requested type, which is QWidget when none is
        // given.
        QCOMPARE(LogicError([&] { controls_.get<QLineEdit>("heading"); }),
                 QStringLiteral("The window has no QLineEdit heading"));
    }

    // In all tables but "ticked edit" a valid row precedes the faulty one. A builder that checked
    // each row only as it made it would leave that first control behind.
    void faultyTablesAreRefusedBeforeAnythingIsMade_data() {
        QTest::addColumn<std::vector<ControlEntry>>("table");
        QTest::addColumn<QString>("message");
        const ControlEntry edit{"edit", Kind::Edit, {0, 0, 50, 21}, "x"};
        auto row = [&](const char* name, const std::vector<ControlEntry>& table,
                       const char* message) {
            QTest::newRow(name) << table << QString::fromUtf8(message);
        };
        row("no name", {edit, {"", Kind::Label, {0, 0, 0, 0}, "x"}},
            "Window table row \"\": no name");
        row("name twice", {edit, {"edit", Kind::Button, {0, 30, 50, 25}, "y"}},
            "Window table row \"edit\": the name is used twice");
        row("negative row",
            {edit, {"label", Kind::Label, {0, 0, 0, 0}, "x", kFormFont, Start::Shown, -1}},
            "Window table row \"label\": a negative row");
        row("buddy missing",
            {edit, {.name = "label", .kind = Kind::Label, .geometry = {}, .buddy = "edit2"}},
            "Window table row \"label\": the buddy is not in the table");
        row("buddy on a button",
            {edit, {.name = "b", .kind = Kind::Button, .geometry = {0, 0, 9, 9}, .buddy = "edit"}},
            "Window table row \"b\": only a label has a buddy");
        row("ticked edit", {{"edit", Kind::Edit, {0, 0, 50, 21}, "", kFormFont, Start::Ticked}},
            "Window table row \"edit\": only a check box starts ticked");
        // A size of 0 by 0 is refused for an edit, whereas a label with the same size is fitted to
        // its caption.
        row("edit without a size", {edit, {"e2", Kind::Edit, {5, 5, 0, 0}, ""}},
            "Window table row \"e2\": no size");
    }
    void faultyTablesAreRefusedBeforeAnythingIsMade() {
        QFETCH(std::vector<ControlEntry>, table);
        QFETCH(QString, message);
        QWidget parent;
        QCOMPARE(LogicError([&] { BuildControls(&parent, table); }), message);
        // The refusal must leave the parent untouched, so the whole table has to be checked before
        // the first widget is made.
        QCOMPARE(parent.children().size(), 0);
    }
};

// The tests create widgets, which need a QApplication; this macro sets one up.
QTEST_MAIN(WindowBuilderTest)

#include "test_window_builder.moc"
