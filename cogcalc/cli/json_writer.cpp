/*
 * Builds JSON text in a buffer and puts in the commas by itself, from a stack with one flag for
 * each open container. Every key and value goes through BeforeValue first. The calls are not
 * checked for order: the caller must pair each opening with its closing and follow each key with
 * one value.
 */
#include "cogcalc/cli/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cogcalc {

// A value after a key needs no comma, since the key has dealt with it. In [1, 2] the 1 finds the
// flag true and clears it, so the 2 gets the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back())
            out_ += ", ";
        first_.back() = false;
    }
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    // Pushed after BeforeValue, whose comma belongs to the enclosing container.
    first_.push_back(true);
}

void JsonWriter::Close(char bracket) {
    // Needs an open container: pop_back on an empty vector is undefined.
    first_.pop_back();
    out_ += bracket;
    if (sink_ && out_.size() >= kPieceBytes) {
        sink_(out_);
        out_.clear();
    }
}

void JsonWriter::Finish() {
    if (sink_ && !out_.empty()) {
        sink_(out_);
        out_.clear();
    }
}

void JsonWriter::BeginObject() {
    Open('{');
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    Open('[');
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Number(double value) {
    // Null calls BeforeValue itself; a second call here would write a stray comma.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    BeforeValue();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the end comes from result.ptr.
    out_.append(buffer, result.ptr);
}

void JsonWriter::Integer(long long value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Quoted(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out_ += '"';
    // What needs no escape at its start, all of a key and of most texts, is
    // copied whole.
    const auto plain = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != 0x7f && c != '"' && c != '\\';
    };
    const auto plainLength =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), plain) - text.begin());
    out_.append(text.substr(0, plainLength));
    text.remove_prefix(plainLength);
    for (const char ch : text) {
        // Unsigned, so that the bytes of a UTF-8 letter, 0x80 and above, do not pass for control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out_ += "\\u00";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 15];
            } else {
                out_ += ch;
            }
        }
    }
    out_ += '"';
}

} // namespace cogcalc
