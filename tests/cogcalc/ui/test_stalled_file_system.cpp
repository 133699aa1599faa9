// The windows on a file system that stops answering (stalling_fs.py, a
// FUSE file system that waits in open, create and write while a flag file
// exists): the windows go on repainting, after 2 s the waiting window names
// the file and offers Zrušit, and Zrušit keeps the old file whole. As root,
// with /dev/fuse and python3-fuse; skipped with the reason otherwise.
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/form2.h"
#include "cogcalc/ui/results_source.h"
#include "common/gui/message_box.h"
#include "tests/common/gui/program_application.h"
#include "tests/common/scoped_guards.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPython[] = "/usr/bin/python3";

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The mount of stalling_fs.py over a folder of its own.
class StallingMount {
  public:
    // Why it cannot be mounted here, or "" once it is.
    QString mount() {
        if (::geteuid() != 0)
            return QStringLiteral("FUSE mounts need root here");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("no /dev/fuse");
        if (QProcess::execute(kPython, {"-c", "import fuse"}) != 0)
            return QStringLiteral("no python3-fuse (scripts/install-deps.sh installs it)");
        if (!root_.isValid() || !QDir(root_.path()).mkdir("backing") ||
            !QDir(root_.path()).mkdir("mount"))
            return QStringLiteral("no temporary folder");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STALL_BACKING", backing(""));
        environment.insert("STALL_FLAG", root_.filePath("stall"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(kPython, {MECHCALC_STALLING_FS, mountPoint(), "-f"});
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            struct stat inside {};
            struct stat above {};
            if (::stat(qPrintable(mountPoint()), &inside) == 0 &&
                ::stat(qPrintable(root_.path()), &above) == 0 && inside.st_dev != above.st_dev)
                return {};
            if (process_.state() == QProcess::NotRunning)
                return QStringLiteral("the FUSE file system did not start");
            QTest::qWait(20);
        }
        return QStringLiteral("the FUSE file system was not mounted within 5 s");
    }
    ~StallingMount() {
        release();
        if (process_.state() != QProcess::NotRunning) {
            QProcess::execute("umount", {mountPoint()});
            if (!process_.waitForFinished(3000))
                process_.kill();
            process_.waitForFinished(1000);
        }
    }

    QString mountPoint() const { return root_.filePath("mount"); }
    QString backing(const QString& name) const { return root_.filePath("backing/" + name); }
    void stall() { WriteFile(root_.filePath("stall"), "1"); }
    void release() { QFile::remove(root_.filePath("stall")); }

  private:
    QTemporaryDir root_;
    QProcess process_;
};

class ResultsStandIn : public cogcalc::ResultsSource {
  public:
    cogcalc::ResultCaptions ShownCaptions() const override {
        return {"T = (1; 2; 3)", "T(1:2) = (1; 2; 3)\n", "Odchylka teziste 1:2 =  0\n",
                "Prumer: 0"};
    }
    const cogcalc::MeasurementSnapshot* LastMeasurement() const override { return nullptr; }
};

QDialog* WaitingWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FileWorkWindow") && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

// What the user saw while a handler waited on the stalled disk: Zrušit is
// pressed as soon as the waiting window is there, and the stalled call
// returns once the window has said that it cannot be interrupted.
struct Watched {
    qint64 windowAfter = -1;
    QString what;
    QString stuck;
    int ticks = 0;
    int paints = 0;
};

class Watch : public QObject {
  public:
    Watch(QWidget* painted, StallingMount& mount, Watched& seen)
        : painted_(painted), mount_(mount), seen_(seen) {
        painted_->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        clock_.start();
        timer_.start(50);
        // Should the window never come, the disk answers after 10 s.
        QTimer::singleShot(10000, this, [this] { mount_.release(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++seen_.paints;
        return false;
    }

  private:
    void tick() {
        ++seen_.ticks;
        painted_->update();
        QDialog* window = WaitingWindow();
        if (!window)
            return;
        auto* button = window->findChild<QPushButton*>(QStringLiteral("buttonzrusit"));
        if (seen_.windowAfter < 0) {
            seen_.windowAfter = clock_.elapsed();
            seen_.what = window->findChild<QLabel*>(QStringLiteral("labelceka"))->text();
            if (button->text() == QStringLiteral("Zrušit"))
                button->click();
        } else if (seen_.stuck.isEmpty() && button->text() == QStringLiteral("Ukončit program")) {
            seen_.stuck = window->findChild<QLabel*>(QStringLiteral("labelstav"))->text();
            mount_.release();
        }
    }

    QWidget* painted_;
    StallingMount& mount_;
    Watched& seen_;
    QTimer timer_;
    QElapsedTimer clock_;
};

class StalledFileSystemTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StallingMount> mount_;
    std::optional<common::testing::ScopedCurrentDirectory> inMount_;
    QStringList shown_;

    void expectWindowSeen(const Watched& seen, const QString& what) {
        QVERIFY2(seen.windowAfter >= 2000 && seen.windowAfter < 2700,
                 qPrintable(QString::number(seen.windowAfter)));
        QCOMPARE(seen.what, what);
        QVERIFY2(seen.stuck.contains(QStringLiteral("nelze přerušit")), qPrintable(seen.stuck));
        // A tick every 50 ms for the 3 s of the stall, and repaints with them.
        QVERIFY2(seen.ticks >= 40, qPrintable(QString::number(seen.ticks)));
        QVERIFY2(seen.paints >= 20, qPrintable(QString::number(seen.paints)));
        QTRY_VERIFY(WaitingWindow() == nullptr);
    }

  private slots:
    void initTestCase() {
        mount_ = std::make_unique<StallingMount>();
        const QString whyNot = mount_->mount();
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        inMount_.emplace(mount_->mountPoint().toStdString());
        common::SetErrorPresenter([this](const QString&, const QString& text) { shown_ << text; });
    }
    void cleanupTestCase() {
        common::SetErrorPresenter({});
        inMount_.reset();
        mount_.reset();
    }
    void init() { shown_.clear(); }

    // The disk works while it answers: a save there writes the log.
    void aSaveOnTheDiskWhileItAnswers() {
        ResultsStandIn results;
        cogcalc::TForm2 form(results);
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(shown_, QStringList());
        QVERIFY(!form.isVisible());
        QVERIFY(ReadFile(mount_->backing("log.dat")).contains("T = (1; 2; 3)\r\n"));
    }

    void aStalledSaveIsCancelledAndTheOldLogKept() {
        const QByteArray old = "the old log\r\n";
        WriteFile(mount_->backing("log.dat"), old);
        ResultsStandIn results;
        cogcalc::TForm2 form(results);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Watched seen;
        mount_->stall();
        {
            const Watch watch(&form, *mount_, seen);
            form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }
        expectWindowSeen(seen, QStringLiteral("Ukládají se výsledky do souboru „log.dat“."));
        // A plain note, the window still open for another try, the old log whole.
        QCOMPARE(shown_, QStringList{QStringLiteral("Operace byla zrušena.")});
        QVERIFY(form.isVisible());
        QCOMPARE(ReadFile(mount_->backing("log.dat")), old);
    }

    void aStalledLoadIsCancelledBeforeAnyFieldChanges() {
        QByteArray lines;
        for (int i = 1; i <= 16; ++i)
            lines += QByteArray::number(i) + "\r\n";
        WriteFile(mount_->backing("vstup.dat"), lines);
        cogcalc::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Watched seen;
        mount_->stall();
        {
            // The window's content is drawn by its controls.
            const Watch watch(form.findChild<QLineEdit*>(QStringLiteral("Edit1")), *mount_, seen);
            form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }
        expectWindowSeen(seen, QStringLiteral("Načítají se souřadnice ze souboru „vstup.dat“."));
        QCOMPARE(shown_, QStringList{QStringLiteral("Operace byla zrušena.")});
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(),
                 QStringLiteral("Edit1"));
        // Once the disk answers again, the same click loads.
        form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("2"));
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<StalledFileSystemTest>("/opt/mechcalc/cogcalc", argc,
                                                                argv);
}

#include "test_stalled_file_system.moc"
