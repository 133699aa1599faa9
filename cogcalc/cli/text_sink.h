// Where cogcalc-cli's output goes as it is made: each call hands on the next
// piece of the text.
#pragma once

#include <functional>
#include <string_view>

namespace cogcalc {

using TextSink = std::function<void(std::string_view piece)>;

} // namespace cogcalc
