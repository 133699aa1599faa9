/*
 * Runs a piece of work on a detached thread while the calling handler sits in a nested event loop
 * until the work ends or is given up. Both sides hold one SharedWork, whose mutex settles which
 * comes first, the end of the work or the handler's leaving. The wait has two stages: a loop that
 * takes no user input, then, if the timer fires before the work is done, a modal window whose
 * button cancels and, once the work proves stuck, ends the program. The handler leaves with a
 * plain return, the work's own exception or FileWorkAbandoned.
 */
#include "common/gui/file_work.h"

#include "common/files/cancellation.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>
#include <mutex>
#include <thread>

namespace common {
namespace {

constexpr int kStepRefreshMs = 200;

std::atomic<int> abandonedRunning{0};
int showAfterMs = kShowWaitAfterMs;
int stuckAfterMs = kStuckAfterMs;

// What the handler's thread and the work's thread share; it lives as long
// as either needs it.
struct SharedWork {
    std::function<void()> work;
    Cancellation cancellation;
    std::exception_ptr failure;
    // Guards done, abandoned and waiting. failure is written before done is set under the lock, so
    // whoever has seen done there may read it.
    std::mutex mutex;
    bool done = false;
    bool abandoned = false;
    QEventLoop* waiting = nullptr; // woken when the work ends; null when nobody waits
};

void Work(const std::shared_ptr<SharedWork>& shared) {
    {
        const ScopedCancellation scope(shared->cancellation);
        try {
            shared->work();
        } catch (...) {
            shared->failure = std::current_exception();
        }
    }
    // Held to the end, so the loop cannot go away between the test of waiting and the posting of
    // quit: the handler needs this lock before it leaves.
    const std::lock_guard lock(shared->mutex);
    shared->done = true;
    if (shared->abandoned)
        abandonedRunning.fetch_sub(1);
    // Queued, since quit must run on the loop's own thread. A quit posted just before exec()
    // starts is delivered once the loop runs, where a direct call would be lost.
    if (shared->waiting != nullptr)
        QMetaObject::invokeMethod(shared->waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

// While a handler waits, a window's close box does not close it: the
// handler is still running.
class RefuseClosing : public QObject {
  public:
    explicit RefuseClosing(const QPointer<QWidget>& allowed) : allowed_(allowed) {
        qApp->installEventFilter(this);
    }
    ~RefuseClosing() override { qApp->removeEventFilter(this); }
    RefuseClosing(const RefuseClosing&) = delete;
    RefuseClosing& operator=(const RefuseClosing&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Spontaneous closes come from the window system; a close() called by the program passes.
        if (event->type() != QEvent::Close || !event->spontaneous())
            return false;
        const QWidget* allowed = allowed_.data();
        // The window system's close reaches the QWindow first and the widget after it, so both
        // receivers are let through.
        if (allowed && (receiver == allowed || receiver == allowed->windowHandle()))
            return false;
        event->ignore();
        return true;
    }

  private:
    // A reference to the caller's pointer, which is null at first and set once the wait window
    // exists; the filter follows that change.
    const QPointer<QWidget>& allowed_;
};

// The small window shown while the wait lasts.
class WaitWindow : public QDialog {
  public:
    WaitWindow(const QString& what, SharedWork& shared, QEventLoop& loop, bool& endProgram)
        : QDialog(QApplication::activeWindow()), shared_(shared), loop_(loop),
          endProgram_(endProgram) {
        setObjectName(QStringLiteral("FileWorkWindow"));
        setWindowTitle(QStringLiteral("Čeká se na soubor"));
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(this);
        auto* whatLabel = new QLabel(this);
        whatLabel->setObjectName(QStringLiteral("labelceka"));
        // File names and steps are shown literally, even when they look like markup.
        whatLabel->setTextFormat(Qt::PlainText);
        whatLabel->setText(what);
        step_ = new QLabel(this);
        step_->setObjectName(QStringLiteral("labelkrok"));
        step_->setTextFormat(Qt::PlainText);
        state_ = new QLabel(QStringLiteral("Systém souborů neodpovídá déle než 2 s."), this);
        state_->setObjectName(QStringLiteral("labelstav"));
        state_->setTextFormat(Qt::PlainText);
        state_->setWordWrap(true);
        button_ = new QPushButton(QStringLiteral("Zrušit"), this);
        button_->setObjectName(QStringLiteral("buttonzrusit"));
        button_->setAccessibleName(QStringLiteral("Zrušit"));
        for (QWidget* w : {static_cast<QWidget*>(whatLabel), static_cast<QWidget*>(step_),
                           static_cast<QWidget*>(state_), static_cast<QWidget*>(button_)})
            layout->addWidget(w);
        connect(button_, &QPushButton::clicked, this, [this] { pressed(); });
        // The step is polled, as the work's thread must not touch widgets.
        refresh_.setInterval(kStepRefreshMs);
        connect(&refresh_, &QTimer::timeout, this, [this] { showStep(); });
        refresh_.start();
        showStep();
    }

    // Escape and the close box cancel, as Zrušit does; the window stays
    // until the work ends.
    void reject() override {
        // After the first cancel this does nothing, so Escape or the close box cannot end the
        // program once the button offers that; only the button can.
        if (!shared_.cancellation.Cancelled())
            pressed();
    }

  private:
    void showStep() {
        const QString step = QString::fromStdString(shared_.cancellation.Step());
        step_->setText(step.isEmpty() ? QString() : QStringLiteral("Krok: ") + step);
        step_->setVisible(!step.isEmpty());
    }

    void pressed() {
        if (stuck_) {
            endProgram_ = true;
            loop_.quit();
            return;
        }
        shared_.cancellation.Cancel();
        // Disabled until sayStuck gives the button its second meaning, so a double click on Zrušit
        // cannot end the program.
        button_->setEnabled(false);
        state_->setText(QStringLiteral("Ruší se…"));
        // Bound to this window: if the work ends in time, the window is destroyed and the timer
        // never calls back. With the default delays, Zrušit pressed at 5 s turns into the offer to
        // end at 6 s.
        QTimer::singleShot(stuckAfterMs, this, [this] { sayStuck(); });
    }

    void sayStuck() {
        stuck_ = true;
        state_->setText(QStringLiteral(
            "Volání systému souborů nelze přerušit: skončí, až systém odpoví. Program lze "
            "přesto ukončit; rozpracovaná operace se pak nedokončí."));
        button_->setText(QStringLiteral("Ukončit program"));
        button_->setAccessibleName(QStringLiteral("Ukončit program"));
        button_->setEnabled(true);
        adjustSize();
    }

    SharedWork& shared_;
    QEventLoop& loop_;
    bool& endProgram_;
    QLabel* step_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* button_ = nullptr;
    QTimer refresh_;
    bool stuck_ = false;
};

// Gives the work up: its thread goes on alone, and the program ends.
[[noreturn]] void Abandon(SharedWork& shared, std::unique_lock<std::mutex>& lock, bool endProgram) {
    // Called with the lock held and done still false, so the work's thread sees these changes
    // together: it lowers the count only after it was raised here, and no longer posts to a loop
    // that is about to be destroyed.
    shared.abandoned = true;
    shared.waiting = nullptr;
    abandonedRunning.fetch_add(1);
    lock.unlock();
    // False when the wait ended because the application was already ending.
    if (endProgram)
        QCoreApplication::exit(0);
    throw FileWorkAbandoned();
}

} // namespace

QString QuotedFileName(const QString& name) {
    constexpr qsizetype kShownCharacters = 80;
    QString shown = name;
    // The cut name is 39 + 1 + 40 = 80 characters long; a name of 81 loses two from its middle.
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters / 2 - 1) + QStringLiteral("…") +
                shown.right(kShownCharacters / 2);
    return QStringLiteral("„") + shown + QStringLiteral("“");
}

bool AbandonedFileWorkRunning() {
    return abandonedRunning.load() > 0;
}

namespace detail {

void SetFileWorkDelays(int showAfter, int stuckAfter) {
    // Zero or a negative value restores the default.
    showAfterMs = showAfter > 0 ? showAfter : kShowWaitAfterMs;
    stuckAfterMs = stuckAfter > 0 ? stuckAfter : kStuckAfterMs;
}

void RunFileWork(const QString& what, std::function<void()> work) {
    auto shared = std::make_shared<SharedWork>();
    shared->work = std::move(work);
    QEventLoop loop;
    // Declared before refuse, which keeps a reference to it and so must be destroyed first.
    QPointer<QWidget> window;
    const RefuseClosing refuse(window);
    shared->waiting = &loop;
    // The thread gets its own shared_ptr, so the shared state outlives a handler that gives up.
    std::thread(Work, shared).detach();

    // First without the window, deaf to input.
    bool showWindow = false;
    bool endProgram = false;
    QTimer::singleShot(showAfterMs, Qt::PreciseTimer, &loop, [&] {
        showWindow = true;
        loop.quit();
    });
    std::unique_lock lock(shared->mutex);
    // Work that is already done skips the event loop, so no timer or repaint runs in between.
    if (!shared->done) {
        lock.unlock();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
    // Declared after loop and endProgram, which the window refers to, so it is destroyed before
    // them on a throw too.
    std::unique_ptr<WaitWindow> shown;
    if (!shared->done && showWindow) {
        shown = std::make_unique<WaitWindow>(what, *shared, loop, endProgram);
        window = shown.get();
        shown->show();
        lock.unlock();
        // The window is modal: input reaches it alone.
        loop.exec();
        lock.lock();
    }
    if (!shared->done) // ended from the window, or the whole application is ending
        Abandon(*shared, lock, endProgram);
    shared->waiting = nullptr;
    lock.unlock();
    shown.reset();
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}

} // namespace detail
} // namespace common
