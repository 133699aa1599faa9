#include "common/files/cancellation.h"

#include "common/errors/exceptions.h"

#include <utility>

namespace common {
namespace {
thread_local const Cancellation* current = nullptr;
} // namespace

ScopedCancellation::ScopedCancellation(const Cancellation& cancellation) noexcept
    : previous_(current) {
    current = &cancellation;
}

ScopedCancellation::~ScopedCancellation() {
    current = previous_;
}

std::string Cancellation::Step() const {
    const std::lock_guard lock(stepMutex_);
    return step_;
}

void Cancellation::SetStep(std::string step) const {
    const std::lock_guard lock(stepMutex_);
    step_ = std::move(step);
}

void ReportFileStep(std::string step) {
    if (current != nullptr)
        current->SetStep(std::move(step));
}

void ThrowIfCancelled() {
    if (current != nullptr && current->Cancelled()) {
        throw EInOutError(kCancelledCode, "Operace byla zrušena.");
    }
}

} // namespace common
