// The analysis window opens with its defaults, and at once, when its
// settings file is no small regular file; that file is left as it was.
#include "cogcalc/ui/form3.h"

#include "tests/common/gui/program_application.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

enum class Planted { Fifo, FileOverOneMegabyte, Folder };

// Each data row puts one obstacle at the settings path before the window exists, shows and hides
// the window, then checks that the obstacle is unchanged and removes it, so the next row finds the
// path free.
class Form3SettingsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir user_;
    QTemporaryDir system_;

    QString settingsFile() const { return user_.filePath("mechcalc/cogcalc.conf"); }

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(user_.isValid() && system_.isValid());
        // QSettings objects made earlier would keep their old paths, so both scopes are redirected
        // before a window exists. The system scope matters too, since QSettings falls back to it
        // for keys the user file lacks.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system_.path());
        QVERIFY(QDir(user_.path()).mkpath("mechcalc"));
    }

    void opensWithItsDefaultsAtOnce_data() {
        QTest::addColumn<Planted>("planted");
        QTest::newRow("FIFO") << Planted::Fifo;
        QTest::newRow("file over 1 MB") << Planted::FileOverOneMegabyte;
        QTest::newRow("folder") << Planted::Folder;
    }
    void opensWithItsDefaultsAtOnce() {
        QFETCH(Planted, planted);
        const QString file = settingsFile();
        // The front holds valid settings, so a window that read them would show cm and Novák
        // instead of mm and an empty field. The 1 << 20 = 1,048,576 filler bytes alone exceed 1
        // MB.
        const QByteArray big = "[analyza]\njednotka=cm\nmeril=Novák\n" + QByteArray(1 << 20, '#');
        switch (planted) {
        case Planted::Fifo: {
            QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
            // Should the window open it after all, a writer comes after 1.5 s.
            std::thread([path = file.toLocal8Bit()] {
                std::this_thread::sleep_for(1500ms);
                // Opening a FIFO for reading blocks until a writer comes, so this turns a hang
                // into a failed time check: 1.5 s is past the 1 s limit. With no reader,
                // O_NONBLOCK makes open fail at once; without O_CREAT a removed FIFO is not
                // recreated.
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }).detach();
            break;
        }
        case Planted::FileOverOneMegabyte: {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(big);
            break;
        }
        case Planted::Folder:
            QVERIFY(QDir().mkpath(file));
            break;
        }

        QElapsedTimer clock;
        clock.start();
        {
            // The block destroys the window before the second time check, so its closing counts
            // too, and the file is examined after the window's last chance to write.
            cogcalc::TForm3 form;
            form.resize(1120, 700);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(form.findChild<QLineEdit*>("editjednotka")->text(), QStringLiteral("mm"));
            QCOMPARE(form.findChild<QLineEdit*>("editmeril")->text(), QString());
            // A changed value gives the window something to store when it hides.
            form.findChild<QLineEdit*>("editmeril")->setText(QStringLiteral("Dvořák"));
            form.hide(); // where the window keeps its settings
        }
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        const QFileInfo after(file);
        switch (planted) {
        case Planted::Fifo: {
            struct stat st {};
            // lstat reads the type without opening the FIFO, which could block.
            QCOMPARE(::lstat(file.toLocal8Bit().constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
            QFile::remove(file);
            break;
        }
        case Planted::FileOverOneMegabyte: {
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), big);
            in.close();
            QFile::remove(file);
            break;
        }
        case Planted::Folder:
            QVERIFY(after.isDir());
            QDir(file).removeRecursively();
            break;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<Form3SettingsTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_form3_settings.moc"
