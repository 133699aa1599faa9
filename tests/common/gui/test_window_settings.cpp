// The windows' settings are read only from regular files of at most 1 MB;
// anything else gives the defaults at once and is left as it was.
#include "common/gui/window_settings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const QString kOrganization = QStringLiteral("mechcalc");
const QString kApplication = QStringLiteral("cogcalc");
// These 22 bytes hold the one value the test looks for. They come first in a written file, ahead
// of the filler that brings it to the wanted size.
const QByteArray kStored = "[analyza]\njednotka=cm\n";

// What stands in the way of the settings, and where. The last two values put a FIFO at other
// places QSettings reads as fallbacks, not at the program's own file.
enum class Planted {
    Nothing,
    SmallFile,
    FileOfOneMegabyte,
    FileOverOneMegabyte,
    Fifo,
    Folder,
    LinkToFifo,
    OrganizationFileFifo,
    SystemFileFifo,
};

// What the file looks like now, to tell that nothing was written over it.
QByteArray Fingerprint(const QString& path) {
    // lstat describes a link itself, not its target, so replacing the link would be noticed. Only
    // a regular file is opened for its hash: opening a FIFO for reading would block until a writer
    // comes.
    struct stat st {};
    if (::lstat(path.toLocal8Bit().constData(), &st) != 0)
        return "absent";
    QByteArray print =
        QByteArray::number(st.st_mode) + ' ' + QByteArray::number(qint64(st.st_size));
    if (S_ISREG(st.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            print +=
                ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return print;
}

// Should a FIFO be opened after all, a writer comes after 1.5 s: the test
// then fails on its time instead of hanging.
void UnblockLater(const QString& fifo) {
    // The thread is detached and may outlive the test, so it holds its own copy of the path.
    // Opening with O_NONBLOCK fails at once if nobody is reading, and without O_CREAT a path
    // removed by then is not made anew. If a reader does wait, the open releases it and the close
    // gives it an end of file.
    std::thread([path = fifo.toLocal8Bit()] {
        std::this_thread::sleep_for(1500ms);
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }).detach();
}

// Two temporary folders take the place of the user's and the system's settings folders, so the
// real settings of the machine are neither read nor written.
class WindowSettingsTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir user_;
    QTemporaryDir system_;

    QString appFile() const { return user_.filePath(kOrganization + "/" + kApplication + ".conf"); }

  private slots:
    void init() {
        QVERIFY(user_.isValid() && system_.isValid());
        // The paths must be set before the first QSettings object is made, as Qt does not apply
        // them to existing ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system_.path());
        QVERIFY(QDir(user_.path()).mkpath(kOrganization));
        QVERIFY(QDir(system_.path()).mkpath(kOrganization));
    }
    void cleanup() {
        for (const QString& path : {appFile(), user_.filePath(kOrganization + ".conf"),
                                    system_.filePath(kOrganization + "/" + kApplication + ".conf"),
                                    user_.filePath("fifo")}) {
            // This clears a planted folder and does nothing where the path is no directory; the
            // remove after it takes files, links and FIFOs. Together they let the next data row
            // start from empty places.
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
    }

    void onlyASmallRegularFileIsRead_data() {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<bool>("read");
        QTest::newRow("no file") << Planted::Nothing << false;
        QTest::newRow("small file") << Planted::SmallFile << true;
        QTest::newRow("exactly 1 MB") << Planted::FileOfOneMegabyte << true;
        QTest::newRow("1 MB and a byte") << Planted::FileOverOneMegabyte << false;
        QTest::newRow("FIFO") << Planted::Fifo << false;
        QTest::newRow("folder") << Planted::Folder << false;
        QTest::newRow("link to a FIFO") << Planted::LinkToFifo << false;
        QTest::newRow("organization's file a FIFO") << Planted::OrganizationFileFifo << false;
        QTest::newRow("system's file a FIFO") << Planted::SystemFileFifo << false;
    }
    void onlyASmallRegularFileIsRead() {
        QFETCH(Planted, planted);
        QFETCH(bool, read);
        const QString fifo = user_.filePath("fifo");
        QString plantedAt = appFile();
        // The filler takes the size less the 22 stored bytes and 10 bytes of its own frame: for
        // 100 bytes that is 68 characters, and 22 + 9 + 68 + 1 = 100. The size must therefore be
        // at least 32. plantedAt is captured by reference, so the path in force at the call
        // counts.
        auto writeFile = [&](qint64 size) {
            QFile file(plantedAt);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray bytes = kStored;
            bytes += "[rest]\nx=" + QByteArray(size - bytes.size() - 10, 'x') + '\n';
            QCOMPARE(bytes.size(), size);
            file.write(bytes);
        };
        auto makeFifo = [&](const QString& at) {
            QCOMPARE(::mkfifo(at.toLocal8Bit().constData(), 0600), 0);
            UnblockLater(at);
        };
        switch (planted) {
        case Planted::Nothing:
            break;
        case Planted::SmallFile:
            writeFile(100);
            break;
        case Planted::FileOfOneMegabyte:
            writeFile(common::kMaxSettingsBytes);
            break;
        case Planted::FileOverOneMegabyte:
            writeFile(common::kMaxSettingsBytes + 1);
            break;
        case Planted::Fifo:
            makeFifo(plantedAt);
            break;
        case Planted::Folder:
            QVERIFY(QDir().mkpath(plantedAt));
            break;
        case Planted::LinkToFifo:
            makeFifo(fifo);
            QVERIFY(QFile::link(fifo, plantedAt));
            break;
        // QSettings also looks in the organization's common file when a key is missing from the
        // program's own, so a FIFO there could block the reading just as well.
        case Planted::OrganizationFileFifo:
            plantedAt = user_.filePath(kOrganization + ".conf");
            makeFifo(plantedAt);
            break;
        case Planted::SystemFileFifo:
            plantedAt = system_.filePath(kOrganization + "/" + kApplication + ".conf");
            makeFifo(plantedAt);
            break;
        }
        const QByteArray before = Fingerprint(plantedAt);

        QElapsedTimer clock;
        clock.start();
        {
            // The inner block makes the destructor run within the measured time, since closing the
            // settings may write once more.
            QSettings settings = common::WindowSettings(kOrganization, kApplication);
            QCOMPARE(settings.value("analyza/jednotka", "mm").toString(),
                     read ? QStringLiteral("cm") : QStringLiteral("mm"));
            // A window keeps what it was given for as long as it is open.
            settings.setValue("analyza/meril", QStringLiteral("Novák"));
            QCOMPARE(settings.value("analyza/meril").toString(), QStringLiteral("Novák"));
            // Forces the point at which the changed value would go to the file, so the fingerprint
            // below is taken after a real chance to overwrite it.
            settings.sync();
        }
        // The limit lies below the 1.5 s after which a blocked FIFO is released, so an open that
        // had to wait for the writer cannot pass.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        // A missing file gives the defaults too but is not refused: it may be created, and the
        // value must then be found again.
        const bool refused = planted != Planted::Nothing && !read;
        if (refused) {
            QCOMPARE(Fingerprint(plantedAt), before);
        } else {
            // Readable settings are written as before, for the next run.
            QCOMPARE(QSettings(kOrganization, kApplication).value("analyza/meril").toString(),
                     QStringLiteral("Novák"));
        }
    }
};

} // namespace

QTEST_GUILESS_MAIN(WindowSettingsTest)

#include "test_window_settings.moc"
