/*
 * Fixes each failure's text at construction: the constructors hand a finished message to the base
 * class, and EInOutError also keeps its number.
 */
#include "common/errors/exceptions.h"

namespace common {

namespace {

// Built in one allocation: the quoted text may be megabytes long.
std::string ConvertErrorMessage(std::string_view text) {
    // Starts with the closing quote: 1,5 gives "'1,5' is not a valid floating point value".
    constexpr std::string_view kReason = "' is not a valid floating point value";
    std::string message;
    message.reserve(1 + text.size() + kReason.size());
    message += '\'';
    message += text;
    message += kReason;
    return message;
}

} // namespace

EConvertError::EConvertError(std::string_view text) : Exception(ConvertErrorMessage(text)) {}

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}
EOverflow::EOverflow() : EMathError("Floating point overflow") {}

EInOutError::EInOutError(int code) : Exception(messageFor(code)), code_(code) {}
EInOutError::EInOutError(int code, const std::string& message) : Exception(message), code_(code) {}

std::string EInOutError::messageFor(int code) {
    // kCodesWithMeaning in os_error.cpp lists these same numbers; a case added only here would let
    // an unrelated errno show its words.
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        // InOutErrorCodeOfWindowsError compares with this exact text to find codes without words;
        // reworded only here, every code reaching that check would become 31.
        return "I/O error " + std::to_string(code);
    }
}

} // namespace common
