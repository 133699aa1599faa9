// The failures that end an action. Each carries the exact message the user
// is shown; the central error handler of each program displays what().
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace common {

class Exception : public std::runtime_error {
  public:
    // By value: a message quoting megabytes is copied once, for what().
    explicit Exception(std::string message)
        : std::runtime_error(message), message_(std::move(message)) {}

    // The whole message; what() ends at a NUL byte a quoted text may hold.
    const std::string& message() const noexcept { return message_; }

  private:
    std::string message_;
};

// A number text that ParseDecimal does not accept; the message quotes the
// text exactly as entered.
class EConvertError : public Exception {
  public:
    explicit EConvertError(std::string_view text);
};

// Base of the three floating-point failures.
class EMathError : public Exception {
  public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide();
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp();
};

class EOverflow : public EMathError {
  public:
    EOverflow();
};

// A failed file operation. code() is the number of the input/output error
// table (2 file not found, 3 invalid filename, ... "I/O error %d" otherwise).
class EInOutError : public Exception {
  public:
    explicit EInOutError(int code);
    // A failure the table has no words for: the code of the nearest system
    // error with a message of its own.
    EInOutError(int code, const std::string& message);
    int code() const noexcept { return code_; }

    static std::string messageFor(int code);

  private:
    int code_;
};

} // namespace common
