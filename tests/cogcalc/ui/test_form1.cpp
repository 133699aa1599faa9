// The measurement window driven by object name, as the operator uses it:
// the window as it opens, the count selector, the compute button, loading,
// browsing, the save button and the decimal separator.
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/selector_index.h"
#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "tests/cogcalc/ui/form1_driver.h"
#include "tests/common/gui/accessible_tree.h"
#include "tests/common/gui/program_application.h"
#include "tests/common/gui/window_active.h"
#include "tests/common/scoped_guards.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

using cogcalc::testing::Form1Driver;

// The two worked examples: fields 0-11 for count 2, 0-17 for count 3.
const QStringList kTwoSuspensions = {"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"};
const QStringList kThreeSuspensions = {"0", "0", "0", "0", "0", "1", "0", "2", "0",
                                       "1", "2", "0", "0", "0", "4", "0", "1", "4"};

// A coordinate file for two suspensions, CR LF and LF line ends mixed.
const QByteArray kExampleFile = "1\r\n125\r\n40\r\n310\r\n2\n127\n38\n-190\n"
                                "3\r\n-80\r\n65\r\n305\r\n4\n-78\n61\n-195\n";
const QStringList kExampleValues = {"125", "40", "310", "127", "38", "-190",
                                    "-80", "65", "305", "-78", "61", "-195"};

// The order matters: resultCaptions() returns the texts in this order, the expected captions are
// written in it, and index 1 is read as the centre.
const QStringList kResultLabels = {"vystup", "finalvystup", "Label17", "Label22"};
// Controls that stay hidden until a computation gives a result. revealedControls() reports names
// in this order, so the list itself can serve as the expected value.
const QStringList kRevealed = {"dilcivysledky", "odchylky", "Label21", "buttonuloz",
                               "buttonanalyza"};

// Resolves symbolic links, so a temporary folder reached through a link compares equal to the path
// the system reports. canonicalFilePath() gives an empty string for a path that does not exist, so
// pass only existing folders.
QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// "m<N>" in field EditN: marks a field whose text a load must keep.
QStringList Markers() {
    QStringList markers;
    // The number in the name is asked for and not taken as i + 1, because Edit25 holds the file
    // name: field 23 is Edit24, but field 24 is Edit26.
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
        markers << QStringLiteral("m%1").arg(cogcalc::CoordinateFieldEditNumber(i));
    return markers;
}

// Each test function, and each data row of one, gets a new form in a temporary folder of its own.
// Tests act on the form through run() and ui_, then compare what the helpers read back. Errors
// land in shown_ through the presenter set in init(), so a test can compare the exact list of
// messages.
class Form1Test : public QObject {
    Q_OBJECT

    std::vector<QString> shown_; // message box texts
    // Titles of the message boxes, filled together with shown_: entry i of both belongs to the
    // same box.
    std::vector<QString> captions_;
    // Becomes the current folder of the test, so relative names such as "vstup.dat" are found
    // here. It is declared before inFolder_ and released after it, because QTemporaryDir deletes
    // the folder when destroyed.
    std::unique_ptr<QTemporaryDir> folder_;
    std::optional<common::testing::ScopedCurrentDirectory> inFolder_;
    // An empty widget in the place of the save window: the tests only look at whether and how
    // often it is shown. The form gets a raw pointer to it, so it has to outlive the form.
    std::unique_ptr<QWidget> saveWindow_;
    std::unique_ptr<cogcalc::TForm1> form_;
    // Works on form_ through a raw pointer, so it is created after the form and released before
    // it.
    std::unique_ptr<Form1Driver> ui_;

    // The cast is unchecked, so qApp must be a common::Application; that is why main() starts the
    // tests through RunAsProgram and not with a plain QApplication.
    static common::Application* app() { return static_cast<common::Application*>(qApp); }

    // The messages since init(), not since the last step. A test that expects a second action to
    // succeed therefore compares against the list that still holds the first message.
    QStringList errors() const { return QStringList(shown_.begin(), shown_.end()); }

    // What holds the controls: the widget the window's scroll area shows.
    QWidget* content() const { return form_->findChild<QScrollArea*>()->widget(); }

    // Texts by field index, hidden fields included, so a test can show that changing the count or
    // loading a file left the fields out of sight alone. Edit25 is not among them.
    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            texts << ui_->field(i)->text();
        return texts;
    }

    // Reads the labels themselves and not the form's stored result, so a comparison covers what
    // the operator sees.
    QStringList resultCaptions() const {
        QStringList texts;
        for (const QString& name : kResultLabels)
            texts << ui_->label(name)->text();
        return texts;
    }

    // isVisible() is true only when the window is shown too, so this means something only after
    // init() has called show().
    QStringList revealedControls() const {
        QStringList visible;
        for (const QString& name : kRevealed)
            if (ui_->control(name)->isVisible())
                visible << name;
        return visible;
    }

    // A relative path lands in the test's current folder. The file is closed when this function
    // returns, so the bytes are on disk before the next step reads them. A failed check here
    // leaves only this function; the calling test goes on, marked as failed.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Steps as the operator takes them:
    //   "pick N"       choose item N from the selector's list
    //   "selector T"   type T over the selector's text
    //   "edit N T"     type T over the text of EditN (T may be empty)
    //   "click NAME"   click a button
    void run(const QStringList& steps) {
        for (const QString& step : steps) {
            // Only the first blank separates the verb from the rest.
            const QString verb = step.section(' ', 0, 0);
            // The remainder keeps its blanks, which some tests depend on. "edit 14  4x " leaves
            // "14  4x " here, and the second split types " 4x " with both blanks into Edit14.
            // "edit 7 " and "selector " type an empty text.
            const QString rest = step.section(' ', 1);
            if (verb == "pick")
                ui_->pick(rest.toInt());
            else if (verb == "selector")
                ui_->typeSelector(rest);
            else if (verb == "edit")
                Form1Driver::type(ui_->edit(rest.section(' ', 0, 0).toInt()), rest.section(' ', 1));
            else if (verb == "click")
                ui_->click(rest);
            else
                QFAIL(qPrintable("unknown step " + step));
        }
    }

    // The focus path from Edit1 on, named by the form's controls.
    QStringList tabWalk(int steps) const {
        QStringList names;
        // The name is noted before Tab is pressed, so the first entry is Edit1 itself. To show
        // that the path closes, an expected order ends with Edit1 again.
        ui_->edit(1)->setFocus();
        for (int i = 0; i < steps; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QWidget* control = focus;
            // The focus can sit in a part inside a control, so climb until the parent is the
            // content widget. Focus outside the content runs out of parents and is noted as "?".
            while (control && control->parentWidget() != content())
                control = control->parentWidget();
            names << (control ? control->objectName() : QStringLiteral("?"));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return names;
    }

  private slots:
    // QtTest calls this before each test function and each data row. The order counts: the
    // presenter and the decimal symbol are in place before the form exists, and the driver needs a
    // finished form.
    void init() {
        shown_.clear();
        captions_.clear();
        // Collects the error instead of opening a modal box, which would wait for an operator and
        // stop the test.
        common::SetErrorPresenter([this](const QString& caption, const QString& text) {
            captions_.push_back(caption);
            shown_.push_back(text);
        });
        // A fixed decimal point keeps the expected texts the same whatever the locale of the
        // machine.
        app()->setDecimalSymbolSource([] { return QStringLiteral("."); });
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // From here on relative paths mean this folder, so the default name "vstup.dat" cannot
        // pick up a file left by another test.
        inFolder_.emplace(folder_->path().toStdString());

        form_ = std::make_unique<cogcalc::TForm1>();
        saveWindow_ = std::make_unique<QWidget>();
        form_->setSaveWindow(saveWindow_.get());
        ui_ = std::make_unique<Form1Driver>(form_.get());
        form_->show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus and keyboard tests would fail without this wait.
        QVERIFY(common::testing::WaitForActive(form_.get()));
    }

    // Releases in reverse order of creation, since the driver points to the form and the form was
    // given the save window. QtTest runs it after a failed test too.
    void cleanup() {
        ui_.reset();
        form_.reset();
        saveWindow_.reset();
        inFolder_.reset();
        folder_.reset();
        // The presenter captures this test object, so it is not left installed between tests.
        common::SetErrorPresenter({});
    }

    void windowOpensWithTheStartState() {
        QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Vermala 2.0"));
        // Two suspensions are shown although no count is chosen yet.
        QCOMPARE(ui_->shownSuspensions(), QList<int>({1, 2}));
        // The opening texts count 1 to 3 along the axes and do not follow the object names: field
        // 5 is Edit6, and its text is "Edit" and 5 % 3 + 1 = 3.
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            QCOMPARE(ui_->field(i)->text(), QStringLiteral("Edit%1").arg(i % 3 + 1));
        QCOMPARE(ui_->edit(25)->text(), QStringLiteral("vstup.dat"));

        QComboBox* box = ui_->selector();
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentText(), QStringLiteral("zvolte..."));
        // "zvolte..." is not one of the items, so the index is -1.
        QCOMPARE(cogcalc::ItemIndex(*box), -1);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The two blank items in front make the item index equal to the count: "2" is item 2 and
        // "5" is item 5. That is why "pick 3" in the steps means three suspensions.
        QCOMPARE(items, QStringList({"   ", "   ", "2", "3", "4", "5"}));

        // Before the first result the labels hold blanks of a fixed length; later tests compare
        // with the 19 blanks to show that the centre was never written.
        QCOMPARE(resultCaptions(), QStringList({QString(26, ' '), QString(19, ' '),
                                                QString(19, ' '), QString(19, ' ')}));
        // The result labels are visible from the start, unlike the headings and buttons in
        // kRevealed. Their blank text is all that keeps them from being seen.
        for (const QString& name : kResultLabels)
            QVERIFY2(ui_->label(name)->isVisible(), qPrintable(name));
        QCOMPARE(revealedControls(), QStringList());
        QCOMPARE(QApplication::focusWidget(), ui_->edit(1));
        QCOMPARE(form_->palette().color(QPalette::Window),
                 form_->palette().color(QPalette::Button));
        QVERIFY(!saveWindow_->isVisible());
    }

    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place"); // labels: left, top only
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        // Adds a row named after the control. The defaults stand for the common case, 8 point and
        // not bold. The captions go through fromUtf8 because of their Czech letters.
        auto row = [](const char* name, const char* text, QRect place, int points = 8,
                      bool bold = false) {
            QTest::newRow(name) << QString(name) << QString::fromUtf8(text) << place << points
                                << bold;
        };
        // Labels have a size of 0 by 0 in the table because they size themselves to their text;
        // only the corner is compared.
        row("Label16", "Počet naměřených zavěšení:", QRect(48, 16, 0, 0));
        row("ComboBox1", "zvolte...", QRect(200, 16, 65, 21));
        row("Button2", "Spočítej polohu těžiště", QRect(48, 48, 217, 25));
        row("finalvystup", "                   ", QRect(48, 104, 0, 0), 14, true);
        row("dilcivysledky", "Dílčí výsledky:", QRect(48, 152, 0, 0), 8, true);
        row("vystup", "                          ", QRect(48, 176, 0, 0));
        row("odchylky", "Odchylky dílčích bodů od těžiště", QRect(48, 336, 0, 0), 8, true);
        row("Label17", "                   ", QRect(51, 368, 0, 0));
        row("Label21", "Odchylky přímek zavěšení od těžiště", QRect(48, 520, 0, 0), 8, true);
        row("Label22", "                   ", QRect(51, 552, 0, 0));
        row("Label1", "x", QRect(673, 16, 0, 0), 12, true);
        row("Label2", "y", QRect(776, 16, 0, 0), 12, true);
        row("Label3", "z", QRect(893, 16, 0, 0), 12, true);
        row("Label12", "Zavěšení č. 1", QRect(480, 56, 0, 0), 10, true);
        row("Label15", "Zavěšení č. 4", QRect(480, 296, 0, 0), 10, true);
        row("Label20", "Zavěšení č. 5", QRect(480, 376, 0, 0), 10, true);
        row("Label4", "Bod č. 1", QRect(600, 40, 0, 0));
        row("Label9", "Bod č. 2", QRect(600, 232, 0, 0));
        row("Label18", "Bod č. 1", QRect(600, 360, 0, 0));
        row("Label19", "Bod č. 2", QRect(600, 392, 0, 0));
        // The fields are a sample across the rows and axes. Edit26 is field 24, so its text is
        // "Edit" and 24 % 3 + 1 = 1, and it stands in the x column at 648 like Edit1.
        row("Edit1", "Edit1", QRect(648, 40, 65, 21));
        row("Edit6", "Edit3", QRect(864, 72, 65, 21));
        row("Edit17", "Edit2", QRect(752, 232, 65, 21));
        row("Edit24", "Edit3", QRect(864, 312, 65, 21));
        row("Edit26", "Edit1", QRect(648, 360, 65, 21));
        row("Edit31", "Edit3", QRect(864, 392, 65, 21));
        row("Edit25", "vstup.dat", QRect(560, 504, 193, 21));
        row("Button3", "...", QRect(760, 504, 17, 25));
        row("Button1", "Načti souřadnice ze souboru", QRect(792, 504, 145, 25));
        row("buttonuloz", "Ulož výsledky...", QRect(792, 560, 145, 25));
        row("buttonanalyza", "Analýza a 3D pohled...", QRect(792, 600, 145, 25));
    }
    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QWidget* control = ui_->control(name);
        // In the window's content, which shows it at its place in the client
        // area while nothing is scrolled.
        QCOMPARE(control->parentWidget(), content());
        // Measured from the window and not from the parent, so an offset of the scroll area or of
        // the content would show up here.
        QCOMPARE(control->mapTo(form_.get(), QPoint(0, 0)), place.topLeft());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            // Plain text keeps QLabel from guessing at markup in a caption.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->pos(), place.topLeft());
            QCOMPARE(label->size(), label->sizeHint()); // sized to its caption
        } else {
            // The rows name labels, line edits, push buttons and one combo box, so what reaches
            // the last branch is the selector.
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                QCOMPARE(edit->text(), text);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                QCOMPARE(button->text(), text);
            else
                QCOMPARE(qobject_cast<QComboBox*>(control)->currentText(), text);
            // Only these controls have a fixed size, so the whole rectangle is compared and not
            // just the corner.
            QCOMPARE(control->geometry(), place);
        }
        QCOMPARE(control->font().pointSize(), points);
        QCOMPARE(control->font().bold(), bold);
    }

    // Where MS Sans Serif is missing, the fallback must still let each caption
    // end before the control to its right.
    void captionsFitBesideTheirNeighbours_data() {
        QTest::addColumn<QString>("name");
        // The left edge of the control to the right, as in the layout table: 200 for ComboBox1,
        // 600 for Label4, 648 for the x column and 752 for the y column.
        QTest::addColumn<int>("rightLimit");
        QTest::newRow("Label16 before ComboBox1") << "Label16" << 200;
        QTest::newRow("Label12 before Label4") << "Label12" << 600;
        QTest::newRow("Label4 before Edit1") << "Label4" << 648;
        QTest::newRow("Label5 before Edit4") << "Label5" << 648;
        QTest::newRow("Label1 before Edit2") << "Label1" << 752;
    }
    void captionsFitBesideTheirNeighbours() {
        QFETCH(QString, name);
        QFETCH(int, rightLimit);
        QLabel* label = ui_->label(name);
        // QRect::right() is the last pixel inside the rectangle, left + width - 1. A label at 48
        // may thus be 152 wide: it ends at 199, which is still below a limit of 200.
        const int right = label->geometry().right();
        QVERIFY2(right < rightLimit,
                 qPrintable(QStringLiteral("%1 ends at %2").arg(name).arg(right)));
    }
    void buttonCaptionsFitTheirButtons() {
        for (const char* name : {"Button1", "Button2", "buttonuloz", "buttonanalyza"}) {
            auto* button = ui_->control<QPushButton>(name);
            // The text must be at least 3 pixels narrower than its button: for Button2, 217 wide,
            // the advance has to stay below 215.
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 2,
                     name);
        }
    }

    // Centring on a real screen is checked in the X session (startup_window.sh);
    // the offscreen screen is smaller than the window.
    void restoredWindowIs967By700() {
        QCOMPARE(form_->size(), QSize(967, 700));
        form_->showMaximized();
        // The window system applies a change of state in its own time, so the state and the
        // restored size are polled and not compared at once.
        QTRY_VERIFY(form_->isMaximized());
        form_->showNormal();
        QTRY_COMPARE(form_->size(), QSize(967, 700));
    }

    void tabSkipsHiddenControls_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("order");
        // The names EditN from first to last, both included.
        auto edits = [](int first, int last) {
            QStringList names;
            for (int n = first; n <= last; ++n)
                names << QStringLiteral("Edit%1").arg(n);
            return names;
        };
        // Seventeen stops, then Edit1 again to show that the path closes. The result labels are
        // visible here too, but they are not stops while there is no result.
        QTest::newRow("two suspensions, no result")
            << QStringList() << edits(1, 12) + QStringList{"ComboBox1", "Button1", "Edit25",
                                                           "Button2",   "Button3", "Edit1"};
        // Data functions run before init() has built a form for the row, so they can only prepare
        // the steps; the test function runs them.
        QStringList computed = {"pick 2"};
        for (int i = 0; i < kTwoSuspensions.size(); ++i)
            computed << QStringLiteral("edit %1 %2").arg(i + 1).arg(kTwoSuspensions[i]);
        // The computation comes first and the larger count after it: with 5 chosen, fields still
        // holding texts such as "Edit1" would make the computation fail. Changing the count keeps
        // the result, so both the five suspensions and the result controls are in the path.
        computed << "click Button2"
                 << "pick 5";
        // Tab follows neither the numbers nor the places: ComboBox1 comes between Edit18 and
        // Edit19, and the fifth suspension, Edit26 to Edit31, comes after Button2. With a result
        // shown, the four result labels are stops as well.
        QTest::newRow("five suspensions, result shown")
            << computed
            << edits(1, 18) + QStringList{"ComboBox1"} + edits(19, 24) +
                   QStringList{"Button1", "Edit25", "Button2"} + edits(26, 31) +
                   QStringList{"Button3", "buttonuloz", "buttonanalyza", "finalvystup",
                               "vystup",  "Label17",    "Label22",       "Edit1"};
    }
    void tabSkipsHiddenControls() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, order);
        run(steps);
        // Checked before the walk, so that a failed preparation is reported as such and not as a
        // wrong tab order.
        QCOMPARE(errors(), QStringList());
        QCOMPARE(tabWalk(int(order.size())), order);
    }

    void selectorShowsAndHidesSuspensions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("2") << QStringList{"pick 2"} << QList<int>{1, 2};
        QTest::newRow("3") << QStringList{"pick 3"} << QList<int>{1, 2, 3};
        QTest::newRow("4") << QStringList{"pick 4"} << QList<int>{1, 2, 3, 4};
        QTest::newRow("5") << QStringList{"pick 5"} << QList<int>{1, 2, 3, 4, 5};
        // Going down from 5 checks that suspensions are hidden again, which rows starting from the
        // opening state cannot show.
        QTest::newRow("5 then 2") << QStringList{"pick 5", "pick 2"} << QList<int>{1, 2};
        QTest::newRow("5 then 3") << QStringList{"pick 5", "pick 3"} << QList<int>{1, 2, 3};
        // Blank items and unmatched text leave the view alone. These rows start from 4 or 5 so
        // that "unchanged" can be told from a return to the opening two.
        QTest::newRow("5 then blank item 0")
            << QStringList{"pick 5", "pick 0"} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("4 then blank item 1")
            << QStringList{"pick 4", "pick 1"} << QList<int>{1, 2, 3, 4};
        QTest::newRow("4 then typed text matching nothing")
            << QStringList{"pick 4", "selector 7"} << QList<int>{1, 2, 3, 4};
        QTest::newRow("5 then text typed away")
            << QStringList{"pick 5", "selector "} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("typed text matching nothing")
            << QStringList{"selector abc"} << QList<int>{1, 2};
        // Typing the exact text of an item counts as choosing it.
        QTest::newRow("5 then typed 3, an item's text")
            << QStringList{"pick 5", "selector 3"} << QList<int>{1, 2, 3};
    }
    void selectorShowsAndHidesSuspensions() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, shown);
        run(steps);
        QCOMPARE(ui_->shownSuspensions(), shown);
        QCOMPARE(errors(), QStringList());
    }

    void countChangesKeepTextsAndResults() {
        run({"pick 2"});
        ui_->typeCoordinates(kTwoSuspensions);
        // Picks 5 after computing, so that fields of suspensions 3 to 5 can be given texts of
        // their own before they are hidden.
        run({"click Button2", "pick 5", "edit 13 a13", "edit 24 b24", "edit 26 c26",
             "edit 31 d31"});
        const QStringList texts = fieldTexts();
        const QStringList results = resultCaptions();
        // Field 12 is Edit13. This makes sure that the texts kept for comparison hold what was
        // typed; otherwise the checks below could pass on the opening texts.
        QCOMPARE(texts[12], QStringLiteral("a13"));

        // Hiding suspensions 3 to 5 must not clear their fields: fieldTexts() still reads them
        // while they are out of sight.
        run({"pick 2"});
        QCOMPARE(ui_->shownSuspensions(), QList<int>({1, 2}));
        QCOMPARE(fieldTexts(), texts);
        run({"pick 5"});
        QCOMPARE(ui_->shownSuspensions(), QList<int>({1, 2, 3, 4, 5}));
        QCOMPARE(fieldTexts(), texts);
        QCOMPARE(resultCaptions(), results);
        QCOMPARE(revealedControls(), kRevealed);
        QCOMPARE(errors(), QStringList());
    }

    // Where the layout fits, no scroll bar appears and nothing moves; on a
    // screen too small for it the content scrolls, and each control Tab
    // reaches is brought into view.
    void contentScrollsWhereTheLayoutDoesNotFit_data() {
        // The client area in layout pixels, which is the screen divided by its scale: 1366 / 1.25
        // is about 1093, and 1920 / 2 is 960, narrower than the 967 of the restored window.
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("1280 x 1024 at 96 dpi, maximised") << QSize(1280, 980) << false << false;
        QTest::newRow("restored, 967 x 700") << QSize(967, 700) << false << false;
        QTest::newRow("1366 x 768 at 125 %, maximised") << QSize(1093, 560) << true << false;
        QTest::newRow("1920 x 1080 at 200 %, maximised") << QSize(960, 500) << true << true;
    }
    void contentScrollsWhereTheLayoutDoesNotFit() {
        QFETCH(QSize, client);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        // Five suspensions with a result: the longest captions and every row.
        run({"selector 5"});
        // Thirty values for five lines with the directions (0, 0, 1), (1, 0, 0), (0, 1, 0), (0, 1,
        // 1) and (1, 0, -1). No two are parallel, so no pair ends in a division by zero.
        ui_->typeCoordinates({"0", "0", "0", "0", "0", "1", "0", "4", "0", "1",
                              "4", "0", "0", "0", "4", "0", "1", "4", "3", "0",
                              "0", "3", "1", "1", "0", "3", "3", "1", "3", "2"});
        run({"click Button2"});
        QCOMPARE(errors(), QStringList());

        form_->resize(client);
        auto* scroll = form_->findChild<QScrollArea*>();
        // The bars follow from the layout after the resize, so the first check polls; once it
        // holds, the rest is compared directly.
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), vertical);
        QCOMPARE(scroll->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(scroll->geometry(), QRect(QPoint(0, 0), client));
        // A scroll bar must not shift the content: Edit1 stays at its layout place until something
        // scrolls.
        QCOMPARE(ui_->edit(1)->mapTo(form_.get(), QPoint(0, 0)), QPoint(648, 40));
        QLabel* lines = ui_->label("Label22");
        // The grown Label22 must lie within the scrollable height, or its last lines could not be
        // reached.
        QVERIFY(content()->minimumHeight() > lines->geometry().bottom());

        // The viewport leaves out the scroll bars, so a control hidden behind a bar counts as out
        // of view.
        const QRect shown = scroll->viewport()->rect();
        ui_->edit(1)->setFocus();
        // With five suspensions and a result there are 41 stops, so 50 steps go once round and on
        // from the top. This also covers the jump back from the last control to Edit1.
        for (int i = 0; i < 50; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            const QRect place(focus->mapTo(scroll->viewport(), QPoint(0, 0)), focus->size());
            QVERIFY2(shown.contains(place), qPrintable(focus->objectName() + " out of view"));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Where everything fits, a whole round of Tab must not have moved the content.
        if (!vertical)
            QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    }

    // Each input as a screen reader reads it, over the accessibility
    // interface: the fields by suspension, point and axis.
    void inputsHaveAccessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const char* const axes[] = {"x", "y", "z"};
        // The index gives the whole name. Field 16, which is Edit17, has 16 / 6 + 1 = 3, 16 % 6 /
        // 3 + 1 = 2 and axis 16 % 3 = 1, so it reads "Zavěšení 3, bod č. 2, y".
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i) {
            const QString control =
                QStringLiteral("Edit%1").arg(cogcalc::CoordinateFieldEditNumber(i));
            QTest::newRow(qPrintable(control)) << control
                                               << QStringLiteral("Zavěšení %1, bod č. %2, %3")
                                                      .arg(i / 6 + 1)
                                                      .arg(i % 6 / 3 + 1)
                                                      .arg(axes[i % 3])
                                               << int(QAccessible::EditableText);
        }
        QTest::newRow("Edit25") << "Edit25"
                                << "Soubor se souřadnicemi" << int(QAccessible::EditableText);
        // The selector is read by its text part, which takes the focus.
        QTest::newRow("ComboBox1") << "ComboBox1.QLineEdit"
                                   << "Počet naměřených zavěšení" << int(QAccessible::EditableText);
        // The button shows only "...", which says nothing when read aloud, so it has a name of its
        // own.
        QTest::newRow("Button3") << "Button3"
                                 << "Vybrat soubor" << int(QAccessible::Button);
        QTest::newRow("Button1") << "Button1"
                                 << "Načti souřadnice ze souboru" << int(QAccessible::Button);
        QTest::newRow("Button2") << "Button2"
                                 << "Spočítej polohu těžiště" << int(QAccessible::Button);
    }
    void inputsHaveAccessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        // Keyed by object name, with a dot before a part inside a control, as in
        // "ComboBox1.QLineEdit".
        const QMap<QString, common::testing::AccessibleNode> nodes =
            common::testing::AccessibleNodes(form_.get());
        QVERIFY2(nodes.contains(control), "not in the accessibility tree");
        QCOMPARE(nodes[control].name, name);
        QCOMPARE(int(nodes[control].role), role);
        // And no other control of the window is read out under that name.
        // The combo box whose text part this is may carry the name too (it
        // does on Windows): one control, not another.
        QStringList named;
        // The dot in the comparison is needed: without it "Edit1" would pass as the owner of
        // "Edit12", and a name shared by the two would go unnoticed.
        for (auto node = nodes.cbegin(); node != nodes.cend(); ++node)
            if (node->name == name && !control.startsWith(node.key() + QLatin1Char('.')))
                named << node.key();
        QVERIFY2(named == QStringList{control}, qPrintable(named.join(QStringLiteral(", "))));
    }

    void computationShowsTheWorkedExamples_data() {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("captions"); // vystup, finalvystup, Label17, Label22
        QTest::newRow("two suspensions")
            << "pick 2" << kTwoSuspensions
            << QStringList{"T(1:2) = (0; 2; 0)\n", "T = (0; 2; 0)", "Odchylka teziste 1:2 =  0\n",
                           "Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2"};
        // The pair midpoints (0, 1, 0), (0, 0, 4) and (0, 2, 2) average to (0, 1, 2). The second
        // lies sqrt(1 + 4) = 2.236 from there. The lines are 1, 2.236 and 2 away, and 5.236 / 3
        // gives 1.745.
        QTest::newRow("three suspensions")
            << "pick 3" << kThreeSuspensions
            << QStringList{"T(1:2) = (0; 1; 0)\nT(1:3) = (0; 0; 4)\nT(2:3) = (0; 2; 2)\n",
                           "T = (0; 1; 2)",
                           "Odchylka teziste 1:2 =  2\nOdchylka teziste 1:3 =  2.236\n"
                           "Odchylka teziste 2:3 =  1\n",
                           "Odchylka primky 1: 1\nOdchylka primky 2: 2.236\n"
                           "Odchylka primky 3: 2\n\n\nPrumer: 1.745"};
    }
    void computationShowsTheWorkedExamples() {
        QFETCH(QString, pick);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, captions);
        run({pick});
        ui_->typeCoordinates(fields);
        run({"click Button2"});
        QCOMPARE(errors(), QStringList());
        QCOMPARE(resultCaptions(), captions);
        QCOMPARE(revealedControls(), kRevealed);
        // Each caption sized to its text, one row per line.
        for (const QString& name : kResultLabels) {
            QLabel* label = ui_->label(name);
            QCOMPARE(label->size(), label->sizeHint());
            // A line break at the end counts as one more, empty row: "T(1:2) = (0; 2; 0)\n" has
            // two.
            const int rows = int(label->text().count('\n')) + 1;
            // A lower bound only: the last row need not take up the full line spacing, so one row
            // less is asked for.
            QVERIFY2(label->height() >= (rows - 1) * label->fontMetrics().lineSpacing(),
                     qPrintable(name));
        }
    }

    void failedComputationKeepsTheEarlierResult_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << QStringList{"edit 3 abc"} << "'abc' is not a valid floating point value.";
        // The message quotes the text with its blanks, so the field is not trimmed before it is
        // reported.
        QTest::newRow("untrimmed text quoted as typed")
            << QStringList{"edit 14  4x "} << "' 4x ' is not a valid floating point value.";
        QTest::newRow("empty field")
            << QStringList{"edit 7 "} << "'' is not a valid floating point value.";
        QTest::newRow("beyond the double range")
            << QStringList{"edit 1 1E400"} << "Floating point overflow.";
        QTest::newRow("parallel suspensions 1 and 2")
            << QStringList{"edit 10 0", "edit 11 2", "edit 12 1"}
            << "Floating point division by zero.";
        QTest::newRow("blank item chosen")
            << QStringList{"pick 1"} << "Floating point division by zero.";
        // "3 " with its blank is not the item "3", so the index is -1. Like item 1 in the row
        // above, that leaves no pair of suspensions to work from.
        QTest::newRow("typed count matching no item")
            << QStringList{"selector 3 "} << "Floating point division by zero.";
    }
    void failedComputationKeepsTheEarlierResult() {
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        // A success first, so that there is a result which the failure could damage.
        run({"pick 3"});
        ui_->typeCoordinates(kThreeSuspensions);
        run({"click Button2"});
        QCOMPARE(errors(), QStringList());
        const QStringList results = resultCaptions();

        run(steps);
        run({"click Button2"});
        // Exactly one message: a computation stops at its first error.
        QCOMPARE(errors(), QStringList{message});
        QCOMPARE(captions_, std::vector<QString>{QStringLiteral("cogcalc")});
        QCOMPARE(resultCaptions(), results);
        QCOMPARE(revealedControls(), kRevealed);
    }

    // What the save window is handed: the captions as shown and the last
    // computation that succeeded, not what the fields hold since.
    void resultsSourceHandsOverTheLastSuccess() {
        // Read through the interface and not through the form's own members, as code that knows
        // only a ResultsSource would.
        const cogcalc::ResultsSource& source = *form_;
        // No measurement is on offer before the first success.
        QCOMPARE(source.LastMeasurement(), nullptr);
        QCOMPARE(QString::fromStdString(source.ShownCaptions().centre), QString(19, ' '));

        run({"pick 3"});
        ui_->typeCoordinates(kThreeSuspensions);
        run({"click Button2"});
        // Typed over after computing, then a computation that fails.
        run({"edit 17 9", "edit 18 9", "edit 1 x", "click Button2"});
        QCOMPARE(errors(), QStringList{"'x' is not a valid floating point value."});

        const cogcalc::MeasurementSnapshot* kept = source.LastMeasurement();
        QVERIFY(kept);
        QCOMPARE(kept->count, 3);
        // Point B of suspension 3 comes from Edit16 to Edit18. Edit17 and Edit18 hold 9 by now, so
        // finding 1 and 4 shows that the values were kept at the time of the computation.
        const cogcalc::Point B3 = kept->suspensions[2].B;
        QCOMPARE((QList<double>{B3.x.value(), B3.y.value(), B3.z.value()}),
                 (QList<double>{0, 1, 4}));
        QCOMPARE(kept->texts.centre, std::string("T = (0; 1; 2)"));
        const cogcalc::ResultCaptions shown = source.ShownCaptions();
        // Listed in the order of kResultLabels, so the list can be compared with resultCaptions()
        // directly.
        QCOMPARE(QStringList({QString::fromStdString(shown.partialCentres),
                              QString::fromStdString(shown.centre),
                              QString::fromStdString(shown.partialDeviations),
                              QString::fromStdString(shown.lineDeviations)}),
                 resultCaptions());

        // The next success replaces it.
        run({"edit 1 0", "pick 2", "click Button2"});
        // Asked for again and not read through the pointer kept above, as the new success has
        // replaced that measurement. With count 2 only the pair 1:2 is left, and the 9s in the
        // third suspension no longer matter.
        QCOMPARE(source.LastMeasurement()->count, 2);
        QCOMPARE(source.LastMeasurement()->texts.centre, std::string("T = (0; 1; 0)"));
    }

    void firstComputationFailingChangesNothing() {
        run({"click Button2"});
        // The fields are read in order, so the opening text of the first one is what the message
        // quotes.
        QCOMPARE(errors(), QStringList{"'Edit1' is not a valid floating point value."});
        QCOMPARE(revealedControls(), QStringList());
        run({"pick 2"});
        ui_->typeCoordinates(kTwoSuspensions);
        run({"edit 10 0", "edit 11 4", "edit 12 1"}); // B2 - A2 = (0, 0, 1) = B1 - A1
        run({"click Button2"});
        // The list has grown by one: the first message is still there from the attempt above.
        QCOMPARE(errors(), QStringList({"'Edit1' is not a valid floating point value.",
                                        "Floating point division by zero."}));
        QCOMPARE(revealedControls(), QStringList());
        // Index 1 is finalvystup, still holding its opening blanks.
        QCOMPARE(resultCaptions()[1], QString(19, ' '));
    }

    // T = (0, 2, 1E9) rounds and shows; the first line distance then needs
    // T_z * d_z = 1E309, beyond the double range.
    void overflowAfterTheCentreRevealsOnlyTheHeading() {
        run({"pick 2"});
        ui_->typeCoordinates(
            {"0", "0", "1E9", "0", "0", "1E300", "0", "4", "1E9", "1E-300", "4", "1E9"});
        const QStringList results = resultCaptions();
        run({"click Button2"});
        QCOMPARE(errors(), QStringList{"Floating point overflow."});
        // The first heading appears as soon as the centre is found, but the rest of kRevealed
        // waits for the line distances, which fail here.
        QCOMPARE(revealedControls(), QStringList{"dilcivysledky"});
        // The labels are unchanged, so no part of a failed computation is shown beside the
        // heading.
        QCOMPARE(resultCaptions(), results);
    }

    void loadFillsTheFieldsOfTheCount_data() {
        QTest::addColumn<QStringList>("steps"); // after choosing 5 and marking every field
        QTest::addColumn<int>("loaded");        // fields read from the file
        QTest::addColumn<QList<int>>("shown");
        // Six fields for each suspension: 2 * 6 = 12, 3 * 6 = 18, 5 * 6 = 30.
        QTest::newRow("2") << QStringList{"pick 2"} << 12 << QList<int>{1, 2};
        QTest::newRow("3") << QStringList{"pick 3"} << 18 << QList<int>{1, 2, 3};
        QTest::newRow("5") << QStringList{} << 30 << QList<int>{1, 2, 3, 4, 5};
        // Without a valid count a load fills two suspensions, while the five on screen stay shown.
        QTest::newRow("blank item after 5")
            << QStringList{"pick 0"} << 12 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("typed text matching nothing after 5")
            << QStringList{"selector 9"} << 12 << QList<int>{1, 2, 3, 4, 5};
    }
    void loadFillsTheFieldsOfTheCount() {
        QFETCH(QStringList, steps);
        QFETCH(int, loaded);
        QFETCH(QList<int>, shown);
        writeFile("vstup.dat", kExampleFile);
        run({"pick 5"});
        // Typed while five suspensions are shown, so that even fields hidden by the later steps
        // carry a marker.
        ui_->typeCoordinates(Markers());
        run(steps);
        run({"click Button1"});

        QCOMPARE(errors(), QStringList());
        // The file holds two suspensions; fields read past its end become empty.
        QStringList expected = Markers();
        // For count 3, fields 0-11 get the file's values, 12-17 lie past its end and become empty,
        // and 18-29 keep their markers.
        for (int i = 0; i < loaded; ++i)
            expected[i] = i < kExampleValues.size() ? kExampleValues[i] : QString();
        QCOMPARE(fieldTexts(), expected);
        QCOMPARE(ui_->shownSuspensions(), shown);
        QCOMPARE(ui_->edit(25)->text(), QStringLiteral("vstup.dat"));
        // Loading only fills fields; it does not compute.
        QCOMPARE(revealedControls(), QStringList());
    }

    void loadedLinesReachTheFieldsUnchanged() {
        // Longer than the 32767 characters a QLineEdit takes by default, so a field with that
        // limit would cut the line.
        const QByteArray longLine(40000, '7');
        // Windows-1250: 0xE8 is "č", 0xE1 is "á".
        writeFile("vstup.dat", "p1\n  125 \n\xE8\xE1st\n" + longLine + "\n");
        run({"pick 2", "click Button1"});
        QCOMPARE(errors(), QStringList());
        // The blanks around the number stay: "p1" is dropped as the heading, and the next line
        // goes in as it is.
        QCOMPARE(ui_->edit(1)->text(), QStringLiteral("  125 "));
        QCOMPARE(ui_->edit(2)->text(), QString::fromUtf8("část"));
        QCOMPARE(ui_->edit(3)->text(), QString::fromLatin1(longLine));
        // The file ends after the first group, so the fourth field is read past its end.
        QCOMPARE(ui_->edit(4)->text(), QString());
    }

    void failedLoadChangesNoField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.dat"
                                      << "File not found.";
        // The empty name ends the step with a blank, "edit 25 ", which clears the field.
        QTest::newRow("empty name") << ""
                                    << "Invalid filename.";
    }
    void failedLoadChangesNoField() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        run({"pick 2", "edit 25 " + name});
        // Taken after the name is typed and before the load, so the comparison covers just what
        // the load does.
        const QStringList texts = fieldTexts();
        run({"click Button1"});
        QCOMPARE(errors(), QStringList{message});
        QCOMPARE(fieldTexts(), texts);
    }

    void missingFileLoadsOnceItExists() {
        run({"pick 2", "click Button1"});
        QCOMPARE(errors(), QStringList{"File not found."});
        writeFile("vstup.dat", kExampleFile);
        run({"click Button1"});
        // Still only the message of the first attempt: the second load added none.
        QCOMPARE(errors(), QStringList{"File not found."});
        QCOMPARE(fieldTexts().mid(0, 12), kExampleValues);
    }

    void browseSetsTheNameAndTheCurrentFolder() {
        int calls = 0;
        QWidget* parent = nullptr;
        QString title, initialDir, answer;
        // Stands in for the file dialog and notes what it is called with. It captures by
        // reference, so changing answer between clicks changes the next reply; an empty answer
        // means the operator cancelled.
        form_->setOpenDialog([&](QWidget* p, const QString& t, const QString& d) {
            ++calls;
            parent = p;
            title = t;
            initialDir = d;
            return answer;
        });
        const QString top = Canonical(folder_->path());
        QVERIFY(QDir(top).mkdir("chosen"));
        const QString chosen = top + "/chosen";
        // A file of the same name but full of 9s. Were "vstup.dat" still looked up in the first
        // folder after browsing, the values would give it away. Four groups make the 12 values
        // that two suspensions need.
        writeFile(top + "/vstup.dat", QByteArray("0\n9\n9\n9\n").repeated(4));
        writeFile(chosen + "/vstup.dat", kExampleFile);

        run({"click Button3"}); // cancelled
        QCOMPARE(calls, 1);
        QCOMPARE(parent, form_.get());
        QCOMPARE(title, QStringLiteral("Browse"));
        QCOMPARE(Canonical(initialDir), top);
        QCOMPARE(ui_->edit(25)->text(), QStringLiteral("vstup.dat"));
        // A cancelled dialog changes neither the name nor the current folder.
        QCOMPARE(Canonical(QDir::currentPath()), top);

        answer = chosen + "/new.dat"; // typed in the dialog, does not exist
        run({"click Button3"});
        QCOMPARE(ui_->edit(25)->text(), QDir::toNativeSeparators(chosen + "/new.dat"));
        // The current folder follows the chosen path even though the file does not exist.
        QCOMPARE(Canonical(QDir::currentPath()), chosen);
        run({"pick 2", "click Button1"});
        QCOMPARE(errors(), QStringList{"File not found."});

        // A bare name now means the file in the chosen folder, which holds the example values and
        // not the 9s.
        run({"edit 25 vstup.dat", "click Button1"});
        QCOMPARE(errors(), QStringList{"File not found."});
        QCOMPARE(fieldTexts().mid(0, 12), kExampleValues);

        answer.clear();
        run({"click Button3"});
        // The next dialog opens in the folder chosen last.
        QCOMPARE(Canonical(initialDir), chosen);
    }

    // The real dialog behind Button3: titled "Browse", opening in the current
    // folder, with no type filter, and taking a name that does not exist.
    void browseRunsTheOpenDialog() {
        const QString top = Canonical(folder_->path());
        QVERIFY(QDir(top).mkdir("sub"));
        // Puts the current folder one level below the test's own, so that a dialog opening in the
        // test's top folder would be noticed.
        const common::testing::ScopedCurrentDirectory inSub((top + "/sub").toStdString());
        QString title, directory;
        QStringList filters;
        // Starts with a value other than the expected one, so the check below cannot pass if the
        // timer's code never ran.
        QFileDialog::FileMode mode = QFileDialog::ExistingFile;
        // Set up before the click, because the click does not return until the dialog is closed.
        // The timer fires inside the dialog's own event loop and works it from there.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            directory = Canonical(dialog->directory().absolutePath());
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            dialog->selectFile("not-there.dat");
            // Another mode would stop at a "file not found" box: leave it instead.
            if (mode == QFileDialog::AnyFile)
                static_cast<QDialog*>(dialog)->accept(); // as the Open button does
            else
                dialog->reject();
        });
        run({"click Button3"});
        QCOMPARE(title, QStringLiteral("Browse"));
        QCOMPARE(directory, top + "/sub");
        // Both forms mean that no type filter was set, as Qt may report its default "All Files
        // (*)".
        QVERIFY(filters.isEmpty() || filters == QStringList{"All Files (*)"});
        QCOMPARE(mode, QFileDialog::AnyFile);
        QCOMPARE(ui_->edit(25)->text(), QDir::toNativeSeparators(top + "/sub/not-there.dat"));
        QCOMPARE(errors(), QStringList());

        // The second time the dialog is cancelled, and the name chosen before must stay.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->reject();
        });
        run({"click Button3"});
        QCOMPARE(ui_->edit(25)->text(), QDir::toNativeSeparators(top + "/sub/not-there.dat"));
    }

    void saveButtonShowsTheSaveWindowOnce() {
        int shows = 0;
        // Counts how often the window is shown. isVisible() alone could not tell a window left
        // open from one shown a second time.
        struct ShowCounter : QObject {
            int* count;
            explicit ShowCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                *count += event->type() == QEvent::Show;
                // Passes the event on, so the window behaves as it would without the counter.
                return false;
            }
        } counter(&shows);
        saveWindow_->installEventFilter(&counter);

        run({"pick 2"});
        ui_->typeCoordinates(kTwoSuspensions);
        // The save button is hidden until a result exists, so the computation has to come first.
        run({"click Button2", "click buttonuloz"});
        QVERIFY(saveWindow_->isVisible());
        QCOMPARE(shows, 1);
        run({"click buttonuloz"});
        QVERIFY(saveWindow_->isVisible());
        // Pressing the button while the window is open shows nothing anew.
        QCOMPARE(shows, 1);
        // Closing only hides the window, so the same object can be shown again.
        saveWindow_->close();
        run({"click buttonuloz"});
        QVERIFY(saveWindow_->isVisible());
        QCOMPARE(shows, 2);
        QCOMPARE(errors(), QStringList());
        // The counter is local to this function, while the window lives on until cleanup().
        saveWindow_->removeEventFilter(&counter);
    }

    // Return and Enter: in a coordinate field they compute as Button2 does,
    // on a focused button they press it, in the selector they only confirm
    // the count.
    void enterKey_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("computed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("itemIndex");
        QStringList example{"pick 2"};
        for (int i = 0; i < kTwoSuspensions.size(); ++i)
            example << QStringLiteral("edit %1 %2").arg(i + 1).arg(kTwoSuspensions[i]);
        const QStringList none;
        QTest::newRow("Return in Edit1")
            << example << "Edit1" << int(Qt::Key_Return) << true << none << 2;
        QTest::newRow("keypad Enter in Edit12")
            << example << "Edit12" << int(Qt::Key_Enter) << true << none << 2;
        // A message here shows that Return did start a computation, although it could not succeed.
        QTest::newRow("Return in a field, nothing typed yet")
            << none << "Edit5" << int(Qt::Key_Return) << false
            << QStringList{"'Edit1' is not a valid floating point value."} << -1;
        QTest::newRow("Return on Button2")
            << example << "Button2" << int(Qt::Key_Return) << true << none << 2;
        // The selector takes the typed 3 as the count, but no result appears.
        QTest::newRow("Return in the selector after typing 3")
            << example + QStringList{"selector 3"} << "ComboBox1" << int(Qt::Key_Return) << false
            << none << 3;
        QTest::newRow("Enter in the selector after picking 2")
            << example << "ComboBox1" << int(Qt::Key_Enter) << false << none << 2;
        // Edit25 holds the file name and is not a coordinate field, so Return there neither
        // computes nor loads.
        QTest::newRow("Return in Edit25")
            << example << "Edit25" << int(Qt::Key_Return) << false << none << 2;
    }
    void enterKey() {
        QFETCH(QStringList, steps);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, computed);
        QFETCH(QStringList, messages);
        QFETCH(int, itemIndex);
        run(steps);
        const QStringList before = resultCaptions();
        QWidget* target = ui_->control(focus);
        target->setFocus();
        // The key goes to whatever holds the focus, as a real key would, and not straight to the
        // named control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(errors(), messages);
        // A computation is recognised by its effect: the captions differ from the blanks noted
        // before the key.
        QCOMPARE(resultCaptions() != before, computed);
        QCOMPARE(revealedControls(), computed ? kRevealed : QStringList());
        QCOMPARE(cogcalc::ItemIndex(*ui_->selector()), itemIndex);
        // The rows end with index -1, 2 or 3, and the first two show two suspensions.
        const QList<int> shown = itemIndex == 3 ? QList<int>{1, 2, 3} : QList<int>{1, 2};
        QCOMPARE(ui_->shownSuspensions(), shown);
    }

    void enterPressesTheFocusedButton() {
        // No count is chosen before this load, which then fills the first two suspensions.
        writeFile("vstup.dat", kExampleFile);
        ui_->control("Button1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fieldTexts().mid(0, 12), kExampleValues);

        QStringList browsed;
        form_->setOpenDialog([&](QWidget*, const QString& title, const QString&) {
            browsed << title;
            // An empty name counts as cancelled, so the file name stays as it is and only the call
            // is noted.
            return QString();
        });
        ui_->control("Button3")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(browsed, QStringList{"Browse"});

        // Computes from the values just loaded, since buttonuloz cannot take the focus while it is
        // hidden.
        run({"pick 2", "click Button2"});
        ui_->control("buttonuloz")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(saveWindow_->isVisible());
        QCOMPARE(errors(), QStringList());
    }

    // The result labels: selected with the keyboard or the mouse, copied with
    // Ctrl+C or the context menu, the copy holding the label's text.
    void resultsCanBeSelectedAndCopied() {
        run({"pick 2"});
        ui_->typeCoordinates(kTwoSuspensions);
        run({"click Button2"});
        QClipboard* clipboard = QApplication::clipboard();
        for (const QString& name : kResultLabels) {
            QLabel* label = ui_->label(name);
            // Emptied each time, so a copy that fails cannot pass on the text of the label before.
            clipboard->clear();
            // The click gives the label the focus, without which it would not receive the two
            // shortcuts.
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(QApplication::focusWidget(), label);
            QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboard->text(), label->text());
        }

        // The context menu copies the label's text too.
        QLabel* label = ui_->label("Label22");
        // Drops the selection left by the loop, so the menu has to copy the whole text without
        // one.
        label->setSelection(0, 0);
        clipboard->clear();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4),
                                    label->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(label, &menuEvent);
        // The menu stays open without blocking sendEvent(), so it can be looked up here and worked
        // from the test.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), qsizetype(2));
        QVERIFY(menu->actions()[0]->text().startsWith(QStringLiteral("&Kopírovat")));
        menu->actions()[0]->trigger();
        menu->close();
        // Several rows, blank ones included, arrive with their line breaks unchanged.
        QCOMPARE(clipboard->text(),
                 QStringLiteral("Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2"));
        QCOMPARE(errors(), QStringList());
    }

    void numbersUseTheLocaleSeparator_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("other");
        QTest::newRow("comma") << ","
                               << ".";
        QTest::newRow("full stop") << "."
                                   << ",";
    }
    void numbersUseTheLocaleSeparator() {
        QFETCH(QString, symbol);
        QFETCH(QString, other);
        // Replaces the decimal point set in init(), which the next init() puts back.
        app()->setDecimalSymbolSource([symbol] { return symbol; });
        run({"pick 3"});
        ui_->typeCoordinates(kThreeSuspensions);
        // "1,0" with the comma reads as 1, the value Edit6 already had, so the result is that of
        // the worked example and differs only in the separator.
        run({"edit 6 1" + symbol + "0", "click Button2"});
        QCOMPARE(errors(), QStringList());
        QCOMPARE(ui_->label("Label22")->text(),
                 "Odchylka primky 1: 1\nOdchylka primky 2: 2" + symbol +
                     "236\nOdchylka primky 3: 2\n\n\nPrumer: 1" + symbol + "745");

        // The other symbol is refused and not taken as a second way to write the number or as a
        // thousands mark.
        run({"edit 6 1" + other + "0", "click Button2"});
        QCOMPARE(errors(), QStringList{"'1" + other + "0' is not a valid floating point value."});
    }

    void localeChangeTakesEffectAtTheNextAction() {
        QString symbol = ".";
        // Holds the variable by reference, so assigning to it later changes what the source
        // returns.
        app()->setDecimalSymbolSource([&symbol] { return symbol; });
        run({"pick 3"});
        ui_->typeCoordinates(kThreeSuspensions);
        run({"click Button2"});
        QVERIFY(ui_->label("Label22")->text().endsWith("Prumer: 1.745"));

        symbol = ",";
        // Qt sends this event when the system's locale changes. The fields are not touched in
        // between: only the next computation writes the comma.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app(), &change);
        run({"click Button2"});
        QVERIFY(ui_->label("Label22")->text().endsWith("Prumer: 1,745"));
        QCOMPARE(errors(), QStringList());
        // The source above refers to the local symbol, so one that stands alone takes its place
        // before the variable ends.
        app()->setDecimalSymbolSource([] { return QStringLiteral("."); });
    }

    void itemIndexFollowsTheShownText_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("itemIndex");
        QTest::newRow("nothing chosen") << -1 << "zvolte..." << -1;
        QTest::newRow("picked 5") << 5 << "5" << 5;
        // In an editable combo box, typing leaves currentIndex() at 5. ItemIndex has to compare
        // the text as well and gives -1.
        QTest::newRow("5 typed over with 7") << 5 << "7" << -1;
        QTest::newRow("5 typed over with 3") << 5 << "3" << 3;
        QTest::newRow("5 typed over with 3 and a blank") << 5 << "3 " << -1;
        // Items 0 and 1 have the same text. The current item wins if its text is the one shown, so
        // this gives 1, while blanks typed with nothing chosen give the first match, 0.
        QTest::newRow("second blank item picked") << 1 << "   " << 1;
        QTest::newRow("blanks typed") << -1 << "   " << 0;
        QTest::newRow("text cleared") << 2 << "" << -1;
    }
    void itemIndexFollowsTheShownText() {
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, itemIndex);
        QComboBox box;
        box.setEditable(true);
        box.addItems({"   ", "   ", "2", "3", "4", "5"});
        box.setCurrentIndex(current);
        // Set after the index, because setCurrentIndex() writes the item's text into the edit part
        // and would overwrite this one.
        box.setEditText(text);
        QCOMPARE(cogcalc::ItemIndex(box), itemIndex);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Starts the tests inside the program's own kind of application object, which the cast in
    // app() relies on.
    return common::testing::RunAsProgram<Form1Test>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_form1.moc"
