// File work off the window's thread: what the handler gets back, what goes
// on while it waits, and the waiting window's Zrušit, with fake slow works.
#include "common/gui/file_work.h"

#include "common/errors/exceptions.h"
#include "common/files/cancellation.h"
#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "tests/common/gui/program_application.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Holds a fake work until the test lets it go.
class Gate {
  public:
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, time, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Lets a held work go after 10 s, so that a failing test ends.
void OpenLater(const std::shared_ptr<Gate>& gate) {
    QTimer::singleShot(10000, qApp, [gate] { gate->Open(); });
}

// A work as the file code does it: it asks for cancellation between its
// steps; or, stuck in one call, it asks only when that call returns.
std::function<void()> HeldWork(const std::shared_ptr<Gate>& gate, bool answersCancel) {
    return [gate, answersCancel] {
        common::ReportFileStep("zápis pracovního souboru temp.tmp");
        while (!gate->WaitFor(10ms))
            if (answersCancel)
                common::ThrowIfCancelled();
        common::ThrowIfCancelled();
    };
}

QDialog* WaitingWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FileWorkWindow") && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

QString TextOf(QDialog* window, const char* name) {
    if (auto* label = window->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    return window->findChild<QPushButton*>(QLatin1String(name))->text();
}

// Runs `step` every 20 ms while the handler waits, until it says done.
class Poll {
  public:
    explicit Poll(std::function<bool()> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (step_())
                timer_.stop();
        });
        timer_.start(20);
    }

  private:
    std::function<bool()> step_;
    QTimer timer_;
};

// A poll step for a work stuck in one call: clicks Zrušit once, waits until
// the window offers "Ukončit program" instead, and hands window and button
// to offered.
std::function<bool()>
CancelUntilItOffersToEnd(std::function<void(QDialog*, QPushButton*)> offered) {
    return [clicked = false, offered = std::move(offered)]() mutable {
        QDialog* window = WaitingWindow();
        if (!window)
            return false;
        auto* zrusit = window->findChild<QPushButton*>(QStringLiteral("buttonzrusit"));
        if (!clicked) {
            zrusit->click();
            clicked = true;
            return false;
        }
        if (zrusit->text() != QStringLiteral("Ukončit program"))
            return false;
        offered(window, zrusit);
        return true;
    };
}

enum class Raised { TableCode, OwnMessage, Conversion, NoMemory };

class FileWorkTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { common::detail::SetFileWorkDelays(0, 0); }

    void theResultComesFromAnotherThread() {
        const auto [worker, text] = common::RunFileWork(QStringLiteral("x"), [] {
            return std::make_pair(std::this_thread::get_id(), std::string("obsah"));
        });
        QVERIFY(worker != std::this_thread::get_id());
        QCOMPARE(text, std::string("obsah"));
    }

    // The handler meets the failure the work raised: same class, same code,
    // same message, as if it had made the call itself.
    void failuresReachTheHandlerAsRaised_data() {
        QTest::addColumn<Raised>("raised");
        QTest::newRow("EInOutError from the table") << Raised::TableCode;
        QTest::newRow("EInOutError with its own message") << Raised::OwnMessage;
        QTest::newRow("EConvertError") << Raised::Conversion;
        QTest::newRow("bad_alloc") << Raised::NoMemory;
    }
    void failuresReachTheHandlerAsRaised() {
        QFETCH(Raised, raised);
        auto work = [raised] {
            switch (raised) {
            case Raised::TableCode:
                throw common::EInOutError(5);
            case Raised::OwnMessage:
                throw common::EInOutError(27, "Řádek 6 souboru souřadnic je delší.");
            case Raised::Conversion:
                throw common::EConvertError("12.5");
            case Raised::NoMemory:
                throw std::bad_alloc();
            }
        };
        try {
            common::RunFileWork(QStringLiteral("x"), work);
            QFAIL("nothing raised");
        } catch (const common::EInOutError& failure) {
            QVERIFY(raised == Raised::TableCode || raised == Raised::OwnMessage);
            QCOMPARE(failure.code(), raised == Raised::TableCode ? 5 : 27);
            QCOMPARE(failure.message(), raised == Raised::TableCode
                                            ? std::string("File access denied")
                                            : std::string("Řádek 6 souboru souřadnic je delší."));
        } catch (const common::EConvertError& failure) {
            QCOMPARE(raised, Raised::Conversion);
            QCOMPARE(failure.message(), std::string("'12.5' is not a valid floating point value"));
        } catch (const std::bad_alloc&) {
            QCOMPARE(raised, Raised::NoMemory);
        }
    }

    // Timers fire and a shown window repaints while a slow work runs, and
    // a work under 2 s never brings up the waiting window.
    void theWindowsGoOnWhileTheHandlerWaits() {
        class Counted : public QWidget {
          public:
            int paints = 0;

          protected:
            void paintEvent(QPaintEvent*) override { ++paints; }
        } window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int paintsBefore = window.paints;
        int ticks = 0;
        bool waitingWindowSeen = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            window.update();
            waitingWindowSeen = waitingWindowSeen || WaitingWindow() != nullptr;
        });
        timer.start(20);
        common::RunFileWork(QStringLiteral("x"), [] { std::this_thread::sleep_for(400ms); });
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QVERIFY(window.paints >= paintsBefore + 3);
        QVERIFY(!waitingWindowSeen);
    }

    // With the real delay: nothing for 2 s, then the window naming the file
    // and the step, and Zrušit stops the work at its next check.
    void afterTwoSecondsZrusitCancels() {
        auto gate = std::make_shared<Gate>();
        OpenLater(gate);
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        QString what;
        QString step;
        QString button;
        bool modal = false;
        Poll poll([&] {
            QDialog* window = WaitingWindow();
            if (!window)
                return false;
            shownAfter = clock.elapsed();
            what = TextOf(window, "labelceka");
            step = TextOf(window, "labelkrok");
            button = TextOf(window, "buttonzrusit");
            modal = window->windowModality() == Qt::ApplicationModal;
            window->findChild<QPushButton*>(QStringLiteral("buttonzrusit"))->click();
            return true;
        });
        clock.start();
        try {
            common::RunFileWork(QStringLiteral("Ukládají se výsledky do souboru „log.dat“."),
                                HeldWork(gate, true));
            QFAIL("the work was not cancelled");
        } catch (const common::EInOutError& failure) {
            QCOMPARE(failure.code(), common::kCancelledCode);
            QCOMPARE(failure.message(), std::string("Operace byla zrušena."));
        }
        gate->Open();
        QVERIFY2(shownAfter >= common::kShowWaitAfterMs && shownAfter < 2600,
                 qPrintable(QString::number(shownAfter)));
        QCOMPARE(what, QStringLiteral("Ukládají se výsledky do souboru „log.dat“."));
        QCOMPARE(step, QStringLiteral("Krok: zápis pracovního souboru temp.tmp"));
        QCOMPARE(button, QStringLiteral("Zrušit"));
        QVERIFY(modal);
        QTRY_VERIFY(WaitingWindow() == nullptr);
    }

    // A work stuck in one call: after Zrušit the window says the call cannot
    // be interrupted; when the call returns the work stops as cancelled.
    void aStuckCallIsSaidAndEndsCancelled() {
        common::detail::SetFileWorkDelays(100, 200);
        auto gate = std::make_shared<Gate>();
        OpenLater(gate);
        QString state;
        QString button;
        Poll poll(CancelUntilItOffersToEnd([&](QDialog* window, QPushButton* zrusit) {
            state = TextOf(window, "labelstav");
            button = zrusit->text();
            gate->Open(); // the call returns at last
        }));
        QVERIFY_THROWS_EXCEPTION(common::EInOutError,
                                 common::RunFileWork(QStringLiteral("x"), HeldWork(gate, false)));
        QVERIFY2(state.contains(QStringLiteral("nelze přerušit")), qPrintable(state));
        QCOMPARE(button, QStringLiteral("Ukončit program"));
    }

    // The whole program, ended from the window while its work is stuck for
    // good: it ends at once, with status 0, without waiting for the work.
    void theProgramEndsBesideAStuckWork() {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--stuck-program")});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // "Ukončit program" leaves the stuck work to itself and ends the
    // program's loops; the handler stops without a message. Last: the
    // application is ending after it.
    void aStuckWorkMayBeLeftToEndTheProgram() {
        common::detail::SetFileWorkDelays(100, 200);
        auto gate = std::make_shared<Gate>();
        OpenLater(gate);
        Poll poll(CancelUntilItOffersToEnd([](QDialog*, QPushButton* zrusit) { zrusit->click(); }));
        QVERIFY_THROWS_EXCEPTION(common::FileWorkAbandoned,
                                 common::RunFileWork(QStringLiteral("x"), HeldWork(gate, false)));
        // The program's event loops have been told to end: a new one ends at once.
        QEventLoop after;
        QTimer::singleShot(2000, &after, [&after] { after.exit(1); });
        QElapsedTimer clock;
        clock.start();
        after.exec();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(common::AbandonedFileWorkRunning());
        // The central handler says nothing of it.
        QString shown;
        common::SetErrorPresenter([&shown](const QString&, const QString& text) { shown = text; });
        common::RunHandler([] { throw common::FileWorkAbandoned(); });
        common::SetErrorPresenter({});
        QVERIFY(shown.isEmpty());
        gate->Open();
        QTRY_VERIFY(!common::AbandonedFileWorkRunning());
    }
};

// A program whose one handler's work never ends; the user presses Zrušit
// and then "Ukončit program".
int RunStuckProgram() {
    char name[] = "/opt/mechcalc/cogcalc";
    char* args[] = {name, nullptr};
    int count = 1;
    common::Application app(count, args);
    common::detail::SetFileWorkDelays(100, 200);
    QTimer::singleShot(0, [] {
        common::RunHandler([] {
            common::RunFileWork(QStringLiteral("x"), [] {
                std::mutex never;
                std::condition_variable nobody;
                std::unique_lock lock(never);
                nobody.wait(lock, [] { return false; });
            });
            std::_Exit(3); // never here
        });
    });
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [] {
        if (QDialog* window = WaitingWindow()) {
            auto* button = window->findChild<QPushButton*>(QStringLiteral("buttonzrusit"));
            if (button->isEnabled())
                button->click();
        }
    });
    presser.start(20);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--stuck-program")
        return RunStuckProgram();
    return common::testing::RunAsProgram<FileWorkTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_file_work.moc"
