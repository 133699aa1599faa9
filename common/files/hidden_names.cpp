/*
 * A hidden name is stem, random tail and suffix; IsHiddenNameOf checks these by position, so the
 * characters NewHiddenName draws must stay within those it accepts.
 */
#include "common/files/hidden_names.h"

#include "common/text/utf8.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <random>

namespace common::file_platform {

std::string HiddenStem(std::string_view name) {
    return "." + Utf8Prefix(std::string(name), kMaxKeptNameBytes) + ".";
}

bool IsHiddenNameOf(std::string_view entry, std::string_view stem) {
    // The exact length is tested first: a shorter entry would make the subtraction below wrap
    // round and substr throw, and stem and suffix could overlap.
    if (entry.size() != stem.size() + kHiddenTailLength + kHiddenSuffix.size() ||
        entry.substr(0, stem.size()) != stem ||
        entry.substr(entry.size() - kHiddenSuffix.size()) != kHiddenSuffix)
        return false;
    const std::string_view tail = entry.substr(stem.size(), kHiddenTailLength);
    return std::all_of(tail.begin(), tail.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string NewHiddenName(std::string_view stem, std::uint64_t processId) {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}() ^ (processId << 32)};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name(stem);
    // The generator is shared by all threads, and each draw changes its state.
    const std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t i = 0; i < kHiddenTailLength; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name + std::string(kHiddenSuffix);
}

} // namespace common::file_platform
