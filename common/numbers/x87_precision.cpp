/*
 * Reads and changes the precision field of the calling thread's x87 control word; a change reads
 * the current word, replaces two bits and loads it back.
 */
#include "common/numbers/x87_precision.h"

#include <cstdint>

namespace common {
namespace {

// Bits 8 and 9 of the control word: 00 single, 10 double, 11 extended.
constexpr std::uint16_t kPrecisionMask = 0x0300;
constexpr std::uint16_t kPrecision24 = 0x0000;
constexpr std::uint16_t kPrecision53 = 0x0200;
constexpr std::uint16_t kPrecision64 = 0x0300;

std::uint16_t ControlWord() noexcept {
    std::uint16_t word = 0;
    // The no-wait form stores the word without first raising pending floating-point exceptions.
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word) noexcept {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

} // namespace

void UseExtendedPrecision() noexcept {
    SetX87PrecisionBits(64);
}

int X87PrecisionBits() noexcept {
    switch (ControlWord() & kPrecisionMask) {
    case kPrecision24:
        return 24;
    case kPrecision53:
        return 53;
    case kPrecision64:
        return 64;
    default:
        return 0; // 01, reserved
    }
}

void SetX87PrecisionBits(int bits) noexcept {
    const std::uint16_t precision = bits == 24   ? kPrecision24
                                    : bits == 53 ? kPrecision53
                                                 : kPrecision64;
    // Clearing the field first matters, since OR alone could not lower the precision: 0x037F with
    // 53 bits requested becomes 0x007F, then 0x027F.
    SetControlWord(static_cast<std::uint16_t>((ControlWord() & ~kPrecisionMask) | precision));
}

} // namespace common
