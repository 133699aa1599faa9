// The names of the files a save writes beside its target before renaming
// them over it: ".<name>.<6 letters or digits>.novy", hidden, and told apart
// from any other file by their shape, so that a leftover of a killed save is
// recognised and removed by the next one, and nothing else is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common::file_platform {

// Room for ".", the random tail and the suffix within a name of 255 bytes.
inline constexpr std::size_t kMaxKeptNameBytes = 200;
inline constexpr std::size_t kHiddenTailLength = 6;
inline constexpr std::string_view kHiddenSuffix = ".novy";

// The fixed part for a target named name (without its folder): ".name.",
// with the name cut to kMaxKeptNameBytes at a character boundary.
std::string HiddenStem(std::string_view name);

// Whether a folder entry is a hidden name made from the stem.
bool IsHiddenNameOf(std::string_view entry, std::string_view stem);

// A new hidden name from the stem. The tail is random, from a generator
// seeded once per process with the system's randomness and the process id
// (so that two processes never draw alike even where that randomness is weak).
std::string NewHiddenName(std::string_view stem, std::uint64_t processId);

} // namespace common::file_platform
