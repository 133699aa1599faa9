// What every fuzz target shares: a property check that stops the run with
// its reason, and a private folder for the targets that touch files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// A broken property: printed, then abort(), which libFuzzer reports with
// the input that caused it.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken at %s:%d: %s\n", __FILE__, __LINE__,             \
                         #condition);                                                              \
            std::fprintf(stderr, "" __VA_ARGS__);                                                  \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// A fresh folder for this process, in memory where the system has one (the
// targets flush every saved file), removed when the process ends.
inline const std::string& PrivateFolder() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string* const folder = [] {
        std::string pattern = std::filesystem::is_directory("/dev/shm")
                                  ? "/dev/shm/mechcalc-fuzz-XXXXXX"
                                  : "/tmp/mechcalc-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

} // namespace fuzz
