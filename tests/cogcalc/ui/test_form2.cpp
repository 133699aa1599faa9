#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/form2.h"
#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "tests/common/gui/accessible_tree.h"
#include "tests/common/gui/program_application.h"
#include "tests/common/gui/window_active.h"
#include "tests/common/scoped_guards.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One reported error, as the presenter installed in init() receives it.
struct Shown {
    QString caption;
    QString text;
};

const char kStars[] = "*************************************";

// The 34 lines of the two-suspension example with every section, the Czech
// letters of the headers as Windows-1250 bytes.
QByteArray ExampleLog(const char* centre = "T = (0; 2; 0)",
                      const char* partialCentre = "T(1:2) = (0; 2; 0)") {
    // A hex escape takes in every hex digit that follows, so a literal has to be split where the
    // next letter is one of a to f: "\xED" followed by "ch" would otherwise read the c as part of
    // the escape. The same holds for the splits before "en" here and before "adnice" in the
    // coordinates header.
    const char* const lines[] = {
        kStars, "    Vypo\xE8\xEDtan\xE1 poloha t\xEC\x9Ei\x9At\xEC", kStars, "", centre, "", "",
        kStars,
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split where its escape ends
        "    Poloha d\xEDl\xE8\xED"
        "ch t\xEC\x9Ei\x9A\x9D",
        kStars, "", partialCentre, "", "", "", kStars,
        "    Odchylky d\xEDl\xE8\xED"
        "ch t\xEC\x9Ei\x9A\x9D",
        kStars, "", "Odchylka teziste 1:2 =  0", "", "", "", kStars,
        "    Odchylky p\xF8\xEDmek zav\xEC\x9A"
        "en\xED",
        kStars, "", "Odchylka primky 1: 2", "Odchylka primky 2: 2", "", "", "Prumer: 2", "", ""};
    // A comma lost between two entries would silently join them into one line. The count turns
    // that into a compile error.
    static_assert(std::size(lines) == 34);
    QByteArray log;
    // Every line ends in CR LF, the last one too. A caption's own trailing line break shows up as
    // an extra empty line: the centre caption has none and is followed by two empty lines, while
    // the partial centre caption ends in a break and is followed by three.
    for (const char* line : lines)
        log += QByteArray(line) + "\r\n";
    return log;
}

// The coordinates section of the log: its header, then one line per point.
QByteArray CoordinatesSection(const QStringList& points) {
    // Has the same frame as the other sections: stars, heading, stars, an empty line, the content,
    // then two empty lines. The log puts it first, so a test can prepend it to ExampleLog() to get
    // the full expected bytes.
    QByteArray section = QByteArray(kStars) + "\r\n" +
                         "    Sou\xF8"
                         "adnice bod\xF9 p\xF8\xEDmek zav\xEC\x9A"
                         "en\xED\r\n" +
                         kStars + "\r\n\r\n";
    for (const QString& point : points)
        section += point.toLatin1() + "\r\n";
    return section + "\r\n\r\n";
}

// These are the points that measurementWindowToLog() types into the first twelve fields, three
// coordinates per point and two points per suspension. The text is plain ASCII, so toLatin1()
// loses nothing.
const QStringList kTwoSuspensionPoints{
    "Zaveseni 1, bod 1 = (0; 0; 0)", "Zaveseni 1, bod 2 = (0; 0; 1)",
    "Zaveseni 2, bod 1 = (0; 4; 0)", "Zaveseni 2, bod 2 = (1; 4; 0)"};

// The captions that belong to the points above. The first line is the z axis and the second runs
// along x at y = 4, so their nearest points are (0; 0; 0) and (0; 4; 0) with the midpoint (0; 2;
// 0). That point lies 2 from either line, which makes the mean 2. These strings must stay in step
// with ExampleLog().
const cogcalc::ResultCaptions kTwoSuspensions{
    "T = (0; 2; 0)",
    "T(1:2) = (0; 2; 0)\n",
    "Odchylka teziste 1:2 =  0\n",
    "Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2",
};

// Belongs to the eighteen values typed in measurementWindowToLog(). The three pair centres average
// to (0; (1+0+2)/3; (0+4+2)/3) = (0; 1; 2). From there the pair centre (0; 0; 4) is sqrt(1+4) =
// 2.236 away, and the distances to the lines, 1, 2.236 and 2, have the mean 5.236/3 = 1.745.
const cogcalc::ResultCaptions kThreeSuspensions{
    "T = (0; 1; 2)",
    "T(1:2) = (0; 1; 0)\nT(1:3) = (0; 0; 4)\nT(2:3) = (0; 2; 2)\n",
    "Odchylka teziste 1:2 =  2\nOdchylka teziste 1:3 =  2.236\nOdchylka teziste 2:3 =  1\n",
    "Odchylka primky 1: 1\nOdchylka primky 2: 2.236\nOdchylka primky 3: 2\n\n\nPrumer: 1.745",
};

// Returns a marker for a file that cannot be opened, so a missing log differs from an empty one.
// The test that clears all ticks expects an empty log and would otherwise pass with no log at all.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A failed QVERIFY records the failure and returns from this helper only; the calling test runs
// on. The bytes reach the disk when the QFile closes at the end of the scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The measurement window as the save sees it: a window that shows captions.
class MainFormStandIn : public QWidget, public cogcalc::ResultsSource {
  public:
    MainFormStandIn() { resize(300, 200); }
    void setCaptions(const cogcalc::ResultCaptions& captions) { captions_ = captions; }
    cogcalc::ResultCaptions ShownCaptions() const override { return captions_; }
    // With no measurement there are no points to save, so a ticked CheckBox1 adds nothing to the
    // log in the tests that use this class.
    const cogcalc::MeasurementSnapshot* LastMeasurement() const override { return nullptr; }

  private:
    cogcalc::ResultCaptions captions_;
};

} // namespace

// The fixture and its tests. Qt Test calls init() before and cleanup() after every test function
// and every data row, so no file, tick or message carries over from one row to the next.
class Form2Test : public QObject {
    Q_OBJECT

    std::vector<Shown> shown_;
    // The members are declared in order of dependence: the current directory lies in the folder,
    // and the save window reads from the main window. cleanup() takes them down in the reverse
    // order.
    std::unique_ptr<QTemporaryDir> folder_;
    std::optional<common::testing::ScopedCurrentDirectory> inFolder_;
    std::unique_ptr<MainFormStandIn> main_;
    std::unique_ptr<cogcalc::TForm2> form_;

    // Finds a child by object name and type. A wrong name or a wrong type ends the whole run
    // through qFatal, so callers use the result without a null check.
    template <typename T = QWidget> T* control(const char* name) const {
        T* found = form_->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QCheckBox* box(int n) const {
        // The converted name is a temporary that lives until the end of this full expression, long
        // enough for the lookup. Storing the qPrintable pointer first would leave it dangling.
        return control<QCheckBox>(qPrintable(QStringLiteral("CheckBox%1").arg(n)));
    }
    QLineEdit* edit25() const { return control<QLineEdit>("Edit25"); }
    void clickSave() const { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); }
    QString path(const QString& name) const { return folder_->filePath(name); }

    // The wait matters for tests that read the frame geometry or the focus, which mean little
    // before the window is on screen. As in WriteFile(), a failure here does not stop the calling
    // test.
    void showForms() {
        main_->show();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    // The bytes the save writes for these sections, made in a folder of its own.
    QByteArray referenceLog(const cogcalc::LogSections& sections,
                            const cogcalc::ResultCaptions& texts,
                            const std::optional<std::string>& coordinates = std::nullopt) {
        QDir(folder_->path()).mkdir(QStringLiteral("reference"));
        {
            // The save puts temp.tmp in the current directory. Without this switch the reference
            // run would overwrite the work file that the test is about to inspect. The inner block
            // ends the switch before anything else is saved.
            const common::testing::ScopedCurrentDirectory inReference(
                path(QStringLiteral("reference")).toStdString());
            cogcalc::SaveResultsLog(sections, texts, "reference.log", coordinates);
        }
        return ReadFile(path(QStringLiteral("reference/reference.log")));
    }

  private slots:
    void init() {
        shown_.clear();
        // Errors are collected instead of shown, so no message box blocks the run and tests can
        // count them. The lambda holds this, which is why cleanup() takes the presenter away
        // again.
        common::SetErrorPresenter([this](const QString& caption, const QString& text) {
            shown_.push_back({caption, text});
        });
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // From here on a relative name such as "log.dat" lands in the temporary folder.
        inFolder_.emplace(folder_->path().toStdString());
        main_ = std::make_unique<MainFormStandIn>();
        main_->setCaptions(kTwoSuspensions);
        form_ = std::make_unique<cogcalc::TForm2>(*main_);
    }

    void cleanup() {
        // The save window goes first because it refers to the main window. The current directory
        // is restored before the folder is deleted, so the process is not left standing in a
        // directory that is being removed.
        form_.reset();
        main_.reset();
        inFolder_.reset();
        folder_.reset();
        common::SetErrorPresenter({});
    }

    // One row per control of the window, eight in all. The accessibility test expects the same
    // number of nodes, so a new control has to be added in both places, and in the tab order if it
    // takes focus.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("CheckBox1")
            << "CheckBox1"
            << "QCheckBox" << QRect(16, 20, 217, 33) << "Uložit souřadnice bodů přímek zavěšení";
        QTest::newRow("CheckBox2")
            << "CheckBox2"
            << "QCheckBox" << QRect(16, 50, 265, 25) << "Uložit vypočtenou polohu těžiště";
        QTest::newRow("CheckBox3")
            << "CheckBox3"
            << "QCheckBox" << QRect(16, 80, 257, 22) << "Uložit polohu dílčích těžišť";
        QTest::newRow("CheckBox4")
            << "CheckBox4"
            << "QCheckBox" << QRect(16, 110, 177, 17) << "Uložit odchylky dílčích těžišť";
        QTest::newRow("CheckBox5")
            << "CheckBox5"
            << "QCheckBox" << QRect(16, 140, 201, 17) << "Uložit odchylky přímek zavěšení";
        QTest::newRow("Button1") << "Button1"
                                 << "QPushButton" << QRect(96, 248, 121, 33) << "Uložit!";
        QTest::newRow("Edit25") << "Edit25"
                                << "QLineEdit" << QRect(12, 206, 293, 21) << "log.dat";
        QTest::newRow("Button3") << "Button3"
                                 << "QPushButton" << QRect(316, 202, 17, 25) << "...";
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QWidget* widget = control(qPrintable(name));
        // Compares the exact class name, so a subclass would fail. It also decides the branches
        // below: what is neither a check box nor a button is taken for a QLineEdit without a null
        // check, and a row of another kind needs a branch of its own.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QCOMPARE(widget->geometry(), geometry);
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QCOMPARE(check->text(), text);
            // All five boxes start ticked; the tests that choose sections count on this.
            QVERIFY(check->isChecked());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else {
            QCOMPARE(qobject_cast<QLineEdit*>(widget)->text(), text);
        }
    }

    // Over the accessibility interface, as a screen reader reads the window.
    void inputsHaveAccessibleNames() {
        const QMap<QString, common::testing::AccessibleNode> nodes =
            common::testing::AccessibleNodes(form_.get());
        // An absent key gives a default node, whose empty name fails the comparison instead of
        // crashing.
        QCOMPARE(nodes.value("Edit25").name, QStringLiteral("Soubor protokolu"));
        QCOMPARE(nodes.value("Edit25").role, QAccessible::EditableText);
        QCOMPARE(nodes.value("Button3").name, QStringLiteral("Vybrat soubor"));
        QCOMPARE(nodes.value("Button1").name, QStringLiteral("Uložit!"));
        QCOMPARE(nodes.value("CheckBox1").name,
                 QStringLiteral("Uložit souřadnice bodů přímek zavěšení"));
        QCOMPARE(nodes.value("CheckBox1").role, QAccessible::CheckBox);
        // Five boxes, two buttons and one edit. An unnamed extra control in the tree would change
        // the count.
        QCOMPARE(nodes.size(), 8);
    }

    void window() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Uložit výsledky..."));
        QVERIFY(form_->isWindow());
        // Building the window must not show it; that is left to whoever opens it.
        QVERIFY(!form_->isVisible());
        QCOMPARE(form_->palette().color(QPalette::Window),
                 form_->palette().color(QPalette::Button));
        QCOMPARE(form_->font().pointSize(), 8);
        showForms();
        // The frame, drawn or not, makes up the 512 x 339.
        QCOMPARE(form_->frameGeometry(), QRect(239, 208, 512, 339));
    }

    void tabOrder() {
        showForms();
        form_->activateWindow();
        // Keyboard focus needs an active window. Without one, focusWidget() returns null and the
        // next lines would dereference it.
        QVERIFY(common::testing::WaitForActive(form_.get()));
        box(1)->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        // Eight steps through eight controls must lead back to the start, so the list has nine
        // entries and begins and ends with CheckBox1. CheckBox5 comes last, after Button3,
        // although it sits with the other boxes.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Button1",
                                     "Edit25", "Button3", "CheckBox5", "CheckBox1"}));
    }

    void saveWritesTheCaptionsAsTheyStandAndHides() {
        showForms();
        clickSave();
        QVERIFY(shown_.empty());
        QVERIFY(!form_->isVisible());
        QCOMPARE(ReadFile(path("log.dat")), ExampleLog());
        // The work file stays behind after a successful save.
        QVERIFY(QFile::exists(path("temp.tmp")));

        // Again without a new computation: the same log.
        form_->show();
        clickSave();
        QCOMPARE(ReadFile(path("log.dat")), ExampleLog());

        // The captions are read at the moment of saving.
        main_->setCaptions(kThreeSuspensions);
        form_->show();
        clickSave();
        // Empty braces give the default LogSections, which must match a window with every box
        // ticked.
        QCOMPARE(ReadFile(path("log.dat")), referenceLog({}, kThreeSuspensions));
        QVERIFY(ReadFile(path("log.dat")).contains("Prumer: 1.745\r\n"));
    }

    // The two masks are offset by one: digits 2 to 5 of the ticks are the four digits of the
    // sections. CheckBox1 governs the coordinates, and without a measurement it changes nothing,
    // so "01111" and "11111" both give "1111" and "10000" gives the empty log of "00000".
    void ticksChooseTheSections_data() {
        QTest::addColumn<QString>("ticks");    // CheckBox1 to CheckBox5
        QTest::addColumn<QString>("sections"); // centre, partial centres, partial deviations, lines
        QTest::newRow("all") << "11111"
                             << "1111";
        QTest::newRow("CheckBox1 cleared") << "01111"
                                           << "1111";
        QTest::newRow("none") << "00000"
                              << "0000";
        QTest::newRow("only CheckBox1") << "10000"
                                        << "0000";
        QTest::newRow("CheckBox2") << "11000"
                                   << "1000";
        QTest::newRow("only CheckBox3") << "00100"
                                        << "0100";
        QTest::newRow("only CheckBox4") << "00010"
                                        << "0010";
        QTest::newRow("CheckBox5") << "10001"
                                   << "0001";
        QTest::newRow("CheckBox2 and 5") << "01001"
                                         << "1001";
    }

    void ticksChooseTheSections() {
        QFETCH(QString, ticks);
        QFETCH(QString, sections);
        auto on = [](const QString& mask, int i) { return mask[i] == QLatin1Char('1'); };
        showForms();
        // Clicks just the boxes that differ from the wanted state, since all start ticked. For
        // "00100" that means boxes 1, 2, 4 and 5.
        for (int n = 1; n <= 5; ++n)
            if (box(n)->isChecked() != on(ticks, n - 1))
                QTest::mouseClick(box(n), Qt::LeftButton);
        clickSave();
        QVERIFY(shown_.empty());
        QVERIFY(!form_->isVisible());
        const cogcalc::LogSections chosen{on(sections, 0), on(sections, 1), on(sections, 2),
                                          on(sections, 3)};
        const QByteArray log = ReadFile(path("log.dat"));
        QCOMPARE(log, referenceLog(chosen, kTwoSuspensions));
        // With no section chosen, both files still have to exist, with no bytes in them.
        if (sections == QStringLiteral("0000")) {
            QCOMPARE(log, QByteArray());
            QCOMPARE(ReadFile(path("temp.tmp")), QByteArray());
        }
        // The third section alone must open the file with its own stars, with no empty lines left
        // over from the two skipped before it.
        if (sections == QStringLiteral("0010"))
            QVERIFY(log.startsWith(QByteArray(kStars) + "\r\n    Odchylky d\xED"));
        // The ticks stay as they were after the window hides.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(box(n)->isChecked(), on(ticks, n - 1));
    }

    // Ticks changed by a screen reader's toggle action choose the sections as
    // clicks do: the boxes have no handler, the save reads them.
    void ticksToggledByAScreenReaderChooseTheSections() {
        showForms();
        // Box 4 alone stays ticked, so the partial deviations are the one section expected below.
        for (int n : {1, 2, 3, 5}) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box(n));
            QVERIFY(reader && reader->actionInterface());
            reader->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(!box(n)->isChecked());
        }
        clickSave();
        QVERIFY(shown_.empty());
        QCOMPARE(ReadFile(path("log.dat")),
                 referenceLog(cogcalc::LogSections{false, false, true, false}, kTwoSuspensions));
    }

    // A log that cannot be created: the message box shows why, the window stays
    // for another try, and the work file is complete.
    void badLogNameKeepsTheWindowShown_data() {
        QTest::addColumn<QString>("logName");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "missing/log.dat"
                                        << "Invalid filename.";
        QTest::newRow("folder") << "folder"
                                << "File access denied.";
        QTest::newRow("empty") << ""
                               << "Invalid filename.";
        QTest::newRow("260 characters") << QString(260, QLatin1Char('n')) << "Invalid filename.";
    }

    void badLogNameKeepsTheWindowShown() {
        QFETCH(QString, logName);
        QFETCH(QString, message);
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("folder")));
        // Run for its work file: the reference temp.tmp shows what a complete one contains, to
        // compare with the one left by the failed save.
        referenceLog({}, kTwoSuspensions);
        const QByteArray work = ReadFile(path("reference/temp.tmp"));
        showForms();
        edit25()->setText(logName);
        clickSave();
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].caption, QStringLiteral("cogcalc"));
        QCOMPARE(shown_[0].text, message);
        QVERIFY(form_->isVisible());
        QCOMPARE(ReadFile(path("temp.tmp")), work);
        // Lists plain files only, so the directories "folder" and "reference" do not count. No
        // partial log may remain.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"temp.tmp"});

        // Corrected, the next try saves.
        edit25()->setText(QStringLiteral("log.dat"));
        clickSave();
        // Still one message, the one from the first try; the second try added none.
        QCOMPARE(shown_.size(), std::size_t(1));
        QVERIFY(!form_->isVisible());
        QCOMPARE(ReadFile(path("log.dat")), ExampleLog());
    }

    void workFileThatCannotBeCreatedLeavesTheLogAlone() {
        // A directory that already bears the work file's name makes creating the file fail. The
        // old log must survive, so the work file has to be opened before the log is touched.
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("temp.tmp")));
        WriteFile(path("log.dat"), "earlier log");
        showForms();
        clickSave();
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].text, QStringLiteral("File access denied."));
        QVERIFY(form_->isVisible());
        QCOMPARE(ReadFile(path("log.dat")), QByteArray("earlier log"));
    }

    void fullDiskStopsAtTheWrite() {
        // On Linux this device opens normally and refuses every write for lack of space, so the
        // error arises while writing and not while opening. Systems without it skip the test.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        showForms();
        edit25()->setText(QStringLiteral("/dev/full"));
        clickSave();
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].text, QStringLiteral("Disk full."));
        QVERIFY(form_->isVisible());
    }

    void browse() {
        QTemporaryDir elsewhere;
        // The dialog makes elsewhere current; back before elsewhere goes away.
        const common::testing::ScopedCurrentDirectory keep;
        const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("chosen.log"));
        // Longer than the log that will replace it, so any old bytes left behind the new end would
        // show up in the comparison.
        WriteFile(chosen, QByteArray(4000, 'x'));
        QString reply = chosen;
        QStringList initialDirs;
        // Replaces the dialog with a function that returns the chosen path, or an empty string for
        // a cancel. It reads reply by reference, so the test changes the answer between clicks.
        form_->setSaveDialog([&](QWidget* parent, const QString& initialDir) {
            if (parent != form_.get())
                qWarning("the dialog is not owned by the save window");
            initialDirs << initialDir;
            return reply;
        });
        showForms();

        reply.clear(); // cancelled
        QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(edit25()->text(), QStringLiteral("log.dat"));
        QCOMPARE(QDir::currentPath(), folder_->path());

        reply = chosen;
        QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
        // As the platform writes paths: "\" on Windows.
        QCOMPARE(edit25()->text(), QDir::toNativeSeparators(chosen));
        QCOMPARE(QDir::currentPath(), elsewhere.path());
        // Both openings started in the test's folder, because the cancelled one left the current
        // directory alone. The accepted one moved it, which the last click of this test confirms.
        QCOMPARE(initialDirs, (QStringList{folder_->path(), folder_->path()}));

        // The chosen file is replaced without a question; the work file now
        // lives beside it.
        clickSave();
        QVERIFY(shown_.empty());
        QCOMPARE(ReadFile(chosen), ExampleLog());
        QVERIFY(QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("temp.tmp"))));
        QVERIFY(!QFile::exists(path("temp.tmp")));

        form_->show();
        reply.clear();
        QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(initialDirs.last(), elsewhere.path());
    }

    // The real dialog: Qt's own save dialog, in the current directory, taking an
    // existing file without a question.
    void defaultSaveDialog() {
        const QString existing = path("existing.log");
        WriteFile(existing, "old");
        QDir(folder_->path()).mkdir(QStringLiteral("sub"));
        const common::testing::ScopedCurrentDirectory inSub(path("sub").toStdString());
        showForms();

        bool asked = false;
        bool seen = false;
        QElapsedTimer clock;
        clock.start();
        QTimer watch;
        // The click on Button3 returns only once the modal dialog has closed, so the checks have
        // to run from this timer inside the dialog's own event loop. Every 20 ms it looks at
        // whichever modal window is on top.
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A message box here would be the question about replacing the file. It is noted and
            // dismissed, so that the test fails on asked instead of waiting for an answer.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = true;
                box->reject();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                return;
            }
            // A failed check below returns from the lambda only and leaves the dialog open. This
            // limit then closes it, so the test fails after about five seconds instead of hanging.
            if (clock.elapsed() > 5000) {
                dialog->reject();
                return;
            }
            if (seen)
                return;
            // Set before the checks, so they and the click on Save run once even though the timer
            // keeps firing.
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save As"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->directory().absolutePath(), path("sub"));
            QCOMPARE(dialog->defaultSuffix(), QString());
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(dialog->nameFilters().size() <= 1);
            // The object names "fileNameEdit" and "buttonBox" belong to Qt's own dialog. A native
            // one has no such children to find.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QCOMPARE(name->text(), QString());
            // The operator enters the existing file's path and presses Save.
            name->setText(existing);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        watch.start(20);
        QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
        watch.stop();

        QVERIFY(seen);
        QVERIFY(!asked);
        QCOMPARE(edit25()->text(), QDir::toNativeSeparators(existing));
        // The dialog opened in "sub" and the chosen file lies one level up, so accepting it must
        // have moved the current directory there.
        QCOMPARE(QDir::currentPath(), folder_->path());
    }

    void closingOnlyHides() {
        showForms();
        QTest::mouseClick(box(3), Qt::LeftButton);
        edit25()->setText(QStringLiteral("kept.log"));
        // Turns null if closing deletes the window, which the check after the event loop would
        // catch.
        QPointer<cogcalc::TForm2> form = form_.get();

        // Closing the save window leaves the program running.
        QTimer::singleShot(0, form_.get(), [&] { form_->close(); });
        // The exit code tells who ended the loop: 7 means this timer did, so the closed save
        // window had not ended the program. In the second half the roles change: 0 means closing
        // the main window ended it, and 7 would be the timeout.
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 7);
        QVERIFY(form);
        QVERIFY(!form_->isVisible());
        QVERIFY(main_->isVisible());
        QVERIFY(!box(3)->isChecked());
        QCOMPARE(edit25()->text(), QStringLiteral("kept.log"));
        QVERIFY(!QFile::exists(path("kept.log")));
        QVERIFY(!QFile::exists(path("temp.tmp")));

        // Closing the main window ends it, even with the save window open.
        form_->show();
        QTimer::singleShot(0, main_.get(), [&] { main_->close(); });
        QTimer::singleShot(3000, [] { QCoreApplication::exit(7); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // The whole road: the measurement window computes, its button shows the
    // save window, and the log holds what the labels show, after the points
    // the computation used.
    void measurementWindowToLog() {
        cogcalc::TForm1 form1;
        // The first argument supplies the results and the second is the owner. It must be declared
        // after form1: it is then destroyed first, and its owner does not try to delete an object
        // on the stack.
        cogcalc::TForm2 form2(form1, &form1);
        form1.setSaveWindow(&form2);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        auto click = [](QWidget* form, const char* name) {
            QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        };
        auto type = [&](int edit, const QString& value) {
            auto* field = form1.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(edit));
            // Selects the old content first, so that the typed text replaces it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, value);
        };
        // The index in ComboBox1 equals the number of suspensions, and each suspension takes six
        // fields from Edit1 onwards. Two suspensions therefore need 12 values and three need 18.
        auto compute = [&](int count, const QStringList& values) {
            form1.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(count);
            for (int i = 0; i < values.size(); ++i)
                type(i + 1, values[i]);
            click(&form1, "Button2");
        };
        // Requires that no error is pending from earlier steps, so a test that provokes one has to
        // clear shown_ before it saves again.
        auto save = [&] {
            click(&form1, "buttonuloz");
            QVERIFY(form2.isVisible());
            click(&form2, "Button1");
            QVERIFY(shown_.empty());
            QVERIFY(!form2.isVisible());
        };

        compute(2, {"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"});
        // Typed after the computation: neither the results nor the log know it.
        type(1, QStringLiteral("99"));
        type(12, QStringLiteral("not a number"));
        form1.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(5);
        save();
        QCOMPARE(ReadFile(path("log.dat")),
                 CoordinatesSection(kTwoSuspensionPoints) + ExampleLog());

        // CheckBox1 cleared: the log as it is without coordinates.
        QTest::mouseClick(form2.findChild<QCheckBox*>(QStringLiteral("CheckBox1")), Qt::LeftButton);
        save();
        QCOMPARE(ReadFile(path("log.dat")), ExampleLog());
        // Ticks the box again, since the last save of this test expects the coordinates.
        QTest::mouseClick(form2.findChild<QCheckBox*>(QStringLiteral("CheckBox1")), Qt::LeftButton);

        // A failed computation leaves the last successful one in the log.
        click(&form1, "Button2");
        QCOMPARE(shown_.size(), std::size_t(1));
        shown_.clear();

        // A new computation, a new log, with the points it used.
        compute(3, {"0", "0", "0", "0", "0", "1", "0", "2", "0", "1", "2", "0", "0", "0", "4", "0",
                    "1", "4"});
        save();
        // The save function takes the points as one text with plain line breaks and none at the
        // end, the same shape as the captions.
        const char* const threePoints = "Zaveseni 1, bod 1 = (0; 0; 0)\n"
                                        "Zaveseni 1, bod 2 = (0; 0; 1)\n"
                                        "Zaveseni 2, bod 1 = (0; 2; 0)\n"
                                        "Zaveseni 2, bod 2 = (1; 2; 0)\n"
                                        "Zaveseni 3, bod 1 = (0; 0; 4)\n"
                                        "Zaveseni 3, bod 2 = (0; 1; 4)";
        QCOMPARE(ReadFile(path("log.dat")), referenceLog({}, kThreeSuspensions, threePoints));
    }

    // Nothing computed yet: a ticked CheckBox1 has no coordinates to save.
    void noComputationNoCoordinates() {
        showForms();
        QVERIFY(box(1)->isChecked());
        clickSave();
        QCOMPARE(ReadFile(path("log.dat")), ExampleLog());
    }

    // Owned by the measurement window, the save window stays above it.
    void ownedByTheMeasurementWindow() {
        // Although it has a parent, it must be a window of its own, and showing the parent must
        // not show it. As a local it is gone before cleanup() deletes the parent.
        cogcalc::TForm2 owned(*main_, main_.get());
        QVERIFY(owned.isWindow());
        QCOMPARE(owned.parentWidget(), main_.get());
        main_->show();
        QVERIFY(!owned.isVisible());
        owned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owned));
        // The native window handle is looked up after the window is shown, since it need not exist
        // before.
        QCOMPARE(owned.windowHandle()->transientParent(), main_->windowHandle());
        QCOMPARE(owned.frameGeometry(), QRect(239, 208, 512, 339));
    }

    // The last three columns give the outcome: a log was written, the dialog was opened, the save
    // window is still visible. Return and Enter save from anywhere but Button3, where Return opens
    // the dialog. Escape hides the window without saving.
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("browsed");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Return in Edit25")
            << "Edit25" << int(Qt::Key_Return) << true << false << false;
        QTest::newRow("Enter on CheckBox3")
            << "CheckBox3" << int(Qt::Key_Enter) << true << false << false;
        QTest::newRow("Return on Uložit!")
            << "Button1" << int(Qt::Key_Return) << true << false << false;
        QTest::newRow("Return on ...") << "Button3" << int(Qt::Key_Return) << false << true << true;
        QTest::newRow("Escape in Edit25")
            << "Edit25" << int(Qt::Key_Escape) << false << false << false;
        QTest::newRow("Escape on CheckBox1")
            << "CheckBox1" << int(Qt::Key_Escape) << false << false << false;
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, saved);
        QFETCH(bool, browsed);
        QFETCH(bool, shown);
        bool dialogRan = false;
        // Notes that it ran and answers as a cancelled dialog, so the window stays open and no log
        // appears.
        form_->setSaveDialog([&](QWidget*, const QString&) {
            dialogRan = true;
            return QString();
        });
        showForms();
        form_->activateWindow();
        QVERIFY(common::testing::WaitForActive(form_.get()));
        QWidget* target = control(qPrintable(focus));
        target->setFocus();

        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(shown_.empty());
        QCOMPARE(QFile::exists(path("log.dat")), saved);
        QCOMPARE(dialogRan, browsed);
        QCOMPARE(form_->isVisible(), shown);
        QVERIFY(main_->isVisible());
        // Enter on a focused box must save and leave its tick alone.
        for (int n = 1; n <= 5; ++n)
            QVERIFY(box(n)->isChecked());
        if (saved)
            QCOMPARE(ReadFile(path("log.dat")), ExampleLog());
    }
};

int main(int argc, char** argv) {
    // The last part of this path, "cogcalc", is the caption that the error tests expect on the
    // message box.
    return common::testing::RunAsProgram<Form2Test>("/some/path/cogcalc", argc, argv);
}

#include "test_form2.moc"
