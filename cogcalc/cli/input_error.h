// Input cogcalc-cli cannot measure from. what() is the whole message, one
// line of Czech: "FILE:LINE: what is wrong." or "FILE: what is wrong."
#pragma once

#include <stdexcept>

namespace cogcalc {

class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace cogcalc
