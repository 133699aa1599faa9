// A small writer of one JSON document into a string.
//
// Numbers are written in their shortest form that reads back as the same
// double (std::to_chars); a value that is no finite number has no JSON form
// and is written as null. Strings are UTF-8 and escaped: the quote, the
// backslash and every control character.
//
//   JsonWriter w; w.BeginObject(); w.Key("a"); w.Number(0.1); w.Key("b");
//   w.String("x\"\n"); w.EndObject();          -> {"a": 0.1, "b": "x\"\n"}
//
// Given a sink, the writer hands the text on in pieces of about kPieceBytes
// as objects and arrays close, so that a long document is never held whole;
// Finish() hands on the rest.
#pragma once

#include "cogcalc/cli/text_sink.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

class JsonWriter {
  public:
    JsonWriter() = default;
    explicit JsonWriter(TextSink sink) : sink_(std::move(sink)) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Number(double value);
    void Integer(long long value);
    void Bool(bool value);
    void Null();
    void String(std::string_view text);

    // What is written and not yet handed on: without a sink, all of it.
    const std::string& Text() const { return out_; }
    void Finish();

  private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Quoted(std::string_view text);

    TextSink sink_;
    std::string out_;
    std::vector<bool> first_; // per open container: no member written yet
    bool afterKey_ = false;
};

} // namespace cogcalc
