// A small writer of one JSON document into a string.
//
// Numbers are written in their shortest form that reads back as the same
// double (std::to_chars); a value that is no finite number has no JSON form
// and is written as null. Strings are UTF-8 and escaped: the quote, the
// backslash and every control character.
//
//   JsonWriter w; w.BeginObject(); w.Key("a"); w.Number(0.1); w.Key("b");
//   w.String("x\"\n"); w.EndObject();          -> {"a": 0.1, "b": "x\"\n"}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

class JsonWriter {
  public:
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

    const std::string& Text() const { return out_; }
    // The text, moved out: a long report is not copied.
    std::string Take() { return std::move(out_); }

  private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Quoted(std::string_view text);

    std::string out_;
    std::vector<bool> first_; // per open container: no member written yet
    bool afterKey_ = false;
};

} // namespace cogcalc
