/*
 * Keeps one cancellation pointer per thread, which ScopedCancellation sets and ThrowIfCancelled
 * polls; the Cancellation must outlive its scope.
 */
#include "common/files/cancellation.h"

#include "common/errors/exceptions.h"

namespace common {
namespace {
thread_local const Cancellation* current = nullptr;
} // namespace

ScopedCancellation::ScopedCancellation(const Cancellation& cancellation) noexcept
    : previous_(current) {
    current = &cancellation;
}

ScopedCancellation::~ScopedCancellation() {
    // Restoring the outer pointer lets scopes nest, provided they end in reverse order on the same
    // thread.
    current = previous_;
}

void ThrowIfCancelled() {
    if (current != nullptr && current->Cancelled()) {
        throw EInOutError(kCancelledCode, "Operace byla zrušena.");
    }
}

} // namespace common
