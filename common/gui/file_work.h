// File work of an event handler, run off the window's thread and waited
// for by the handler, so that the windows keep repainting while a disk is
// slow or stalled:
//
//   const auto lines = common::RunFileWork(what, [name] { return ReadAll(name); });
//
// The handler goes on only when the work has ended: with its result, or
// with the very exception the work raised, so the handler's steps and
// their order stay as they were. While it waits, no user input reaches any
// window (it stays queued, as behind a busy handler, and a close is
// refused); timers and repaints go on. After kShowWaitAfterMs the
// application-modal window "Čeká se na soubor" says what is waited for
// (`what`, and the step the work reported last through ReportFileStep of
// cancellation.h) and offers "Zrušit", which cancels the work's
// Cancellation: the file code stops at its next point where every old file
// is still whole, with EInOutError kCancelledCode "Operace byla zrušena.",
// which reaches the handler like any failure. A work that has not stopped
// kStuckAfterMs after Zrušit is inside a call of the system that cannot be
// interrupted: the window then says so and offers "Ukončit program", which
// ends the program without waiting for that call (FileWorkAbandoned).
//
// The work runs on a thread of its own that may outlive the handler, so it
// must own everything it uses: capture by value, never a reference into
// the handler or a window. It must not touch Qt objects.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace common {

inline constexpr int kShowWaitAfterMs = 2000;
inline constexpr int kStuckAfterMs = 1000;

// Raised into the handler when the user ends the program while its file
// work is stuck; the central handler shows nothing for it.
class FileWorkAbandoned : public std::exception {
  public:
    const char* what() const noexcept override { return "file work abandoned"; }
};

// Whether a file work that the program gave up is still running; such a
// thread is never waited for when the program ends (application.h).
bool AbandonedFileWorkRunning();

// A file name for the waiting window's text: in Czech quotes, a long one
// cut in the middle ("„/home/…/log.dat“").
QString QuotedFileName(const QString& name);

namespace detail {
void RunFileWork(const QString& what, std::function<void()> work);
// For tests that need no real seconds; 0 restores kShowWaitAfterMs and
// kStuckAfterMs.
void SetFileWorkDelays(int showAfterMs, int stuckAfterMs);
} // namespace detail

template <typename Work>
auto RunFileWork(const QString& what, Work work) -> std::invoke_result_t<Work&> {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        detail::RunFileWork(what, std::move(work));
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        detail::RunFileWork(
            what, [work = std::move(work), result]() mutable { result->emplace(work()); });
        return std::move(**result);
    }
}

} // namespace common
