// File work that runs off the window's thread can be abandoned from the
// window: the window cancels, and the file code asks at the points where
// stopping leaves every old file whole (before its contents are touched).
// A call that is stuck inside the kernel cannot be reached this way; the
// window then says so and lets the work end on its own.
#pragma once

#include <atomic>

namespace common {

class Cancellation {
  public:
    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> cancelled_{false};
};

// The code of the failure that a cancelled file operation raises.
inline constexpr int kCancelledCode = 995;

// The cancellation that the calling thread's file work answers to, for the
// life of the object; without one, nothing is ever cancelled.
class ScopedCancellation {
  public:
    explicit ScopedCancellation(const Cancellation& cancellation) noexcept;
    ~ScopedCancellation();
    ScopedCancellation(const ScopedCancellation&) = delete;
    ScopedCancellation& operator=(const ScopedCancellation&) = delete;

  private:
    const Cancellation* previous_;
};

// Raises EInOutError(kCancelledCode, "Operace byla zrušena.") when the
// calling thread's file work has been cancelled.
void ThrowIfCancelled();

} // namespace common
