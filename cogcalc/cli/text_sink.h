// Where cogcalc-cli's output goes as it is made: each call hands on the next
// piece of the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace cogcalc {

using TextSink = std::function<void(std::string_view piece)>;

// About the size of a piece: the text is handed on once this much is
// gathered, so that a long report is never held whole.
inline constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

} // namespace cogcalc
