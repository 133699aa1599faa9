// Process-wide state that a test changes, put back when the guard goes out of
// scope, so no test depends on the order the tests run in.
//
//   {
//       ScopedCurrentDirectory inFolder(folder.Path()); // relative names resolve here
//       ScopedLocale comma(ScopedLocale::kDecimalComma); // "," in printf and strtod
//       ...
//   } // both back as they were
#pragma once

#include <clocale>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace common::testing {

// Changes the current directory; throws std::filesystem::filesystem_error
// when it cannot. Made without a path it changes nothing, but whatever the
// code under test makes current meanwhile is undone at the end.
class ScopedCurrentDirectory {
  public:
    ScopedCurrentDirectory() : saved_(std::filesystem::current_path()) {}
    explicit ScopedCurrentDirectory(const std::filesystem::path& path)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~ScopedCurrentDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    std::filesystem::path saved_;
};

// Switches the C locale (LC_ALL) to the first installed one of the names;
// Active() tells whether any was. Qt's own locale is another matter.
class ScopedLocale {
  public:
    // Installed locales whose decimal mark is a comma, as a Czech user's is.
    static constexpr const char* kDecimalComma[] = {"cs_CZ.UTF-8", "cs_CZ.utf8", "de_DE.UTF-8",
                                                    "de_DE.utf8", "fr_FR.UTF-8"};

    explicit ScopedLocale(std::span<const char* const> names)
        : saved_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : names)
            if (std::setlocale(LC_ALL, name)) {
                active_ = name;
                break;
            }
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool Active() const { return active_.has_value(); }

  private:
    std::string saved_;
    std::optional<std::string> active_;
};

} // namespace common::testing
