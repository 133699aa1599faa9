// One check for failures, after fmt's EXPECT_THROW_MSG:
//
//   ExpectFailure<common::EZeroDivide>([&] { ClosestPoints(l, l); },
//                                      "Floating point division by zero");
//
// passes when the action throws exactly that class (a class derived from it
// is a different failure) with exactly that message, and reports any other
// outcome at the caller's line (the defaults of file and line). For the
// project's exceptions the whole message is compared, also past a NUL byte
// that what() stops at. The caught exception is returned for further
// checks; ExpectInOutError checks an EInOutError's code as well.
//
// In a table of cases the expected failure is a value:
//
//   {"zero_by_zero", [] { ... },
//    FailureOf<common::EInvalidOp>("Invalid floating point operation")},
//   ...
//   ExpectFailure(c.action, c.failure);
#pragma once

#include "common/errors/exceptions.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace common::testing {

inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// An expected failure: its exact class and its whole message.
struct Failure {
    const std::type_info* type;
    std::string message;
};

template <typename Class> Failure FailureOf(std::string_view message) {
    static_assert(std::is_base_of_v<std::exception, Class>);
    return {&typeid(Class), std::string(message)};
}

inline std::string WholeMessage(const std::exception& e) {
    if (const auto* own = dynamic_cast<const common::Exception*>(&e))
        return own->message();
    return e.what();
}

// The thrown exception when it is the expected one, else null (and reported).
template <typename Action>
std::exception_ptr ExpectFailure(Action&& action, const Failure& expected,
                                 const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    const auto report = [&](const std::string& got) {
        ADD_FAILURE_AT(file, line)
            << "expected " << TypeName(*expected.type) << " \"" << expected.message << "\"\n"
            << "     got " << got;
    };
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& e) {
        const std::string message = WholeMessage(e);
        if (typeid(e) != *expected.type || message != expected.message) {
            report(TypeName(typeid(e)) + " \"" + message + "\"");
            return nullptr;
        }
        return std::current_exception();
    } catch (...) {
        report("something that is no std::exception");
        return nullptr;
    }
    report("no failure");
    return nullptr;
}

template <typename Class, typename Action>
std::optional<Class> ExpectFailure(Action&& action, std::string_view message,
                                   const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE()) {
    const std::exception_ptr caught =
        ExpectFailure(std::forward<Action>(action), FailureOf<Class>(message), file, line);
    if (caught) {
        try {
            std::rethrow_exception(caught);
        } catch (const Class& e) {
            return e;
        }
    }
    return std::nullopt;
}

// An EInOutError: its code as well as its message.
template <typename Action>
void ExpectInOutError(Action&& action, int code, std::string_view message,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    const std::optional<common::EInOutError> failure =
        ExpectFailure<common::EInOutError>(std::forward<Action>(action), message, file, line);
    if (failure && failure->code() != code)
        ADD_FAILURE_AT(file, line) << "EInOutError \"" << message << "\" with the code "
                                   << failure->code() << ", expected " << code;
}

} // namespace common::testing
