// The lines of cogcalc-cli's input, one at a time, read through the file
// layer (text_file.h: LF or CR LF, Windows-1250 bytes as UTF-8) within the
// bounds of the measurement window's reader, so that no input can take
// unbounded time or memory:
//
//   input                                 result
//   "-"                                   standard input
//   a UTF-8 byte-order mark               skipped
//   UTF-16 (its byte-order mark, or a     InputError "FILE: Soubor je v kódování UTF-16 ..."
//     NUL in the first two bytes)
//   a line over kMaxCoordinateLineBytes   InputError "FILE:6: Řádek je delší než 131072 znaků."
//                                         once its bytes pass the bound
//   more than kMaxInputLines lines        InputError "FILE: Soubor má víc než 10000000 řádků."
//                                         when line 10000001 is reached
//   a failure of the file layer           InputError "FILE: " and its Czech text
//
// FILE is the name as given, in one line ("(standardní vstup)" for "-").
#pragma once

#include "cogcalc/cli/input_error.h"
#include "common/errors/exceptions.h"
#include "common/files/text_file.h"

#include <string>

namespace cogcalc {

inline constexpr long long kMaxInputLines = 10'000'000;

class InputLines {
  public:
    explicit InputLines(const std::string& path);

    // Moves to the next line; false at the end of the file (where a Ctrl-Z
    // ends it too, text_file.h).
    bool Next();
    // Moves to the next line even at the end, where every line is "", as
    // the window's coordinate reader reads on.
    void ReadOn();
    // Whether the file has ended before the current line.
    bool AtEnd();

    const std::string& Line() const { return line_; }
    long long Number() const { return number_; } // of the current line, from 1

    // "FILE:LINE: what" and "FILE: what".
    [[noreturn]] void FailAtLine(long long number, const std::string& what) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // "FILE: " and the failure's Czech text (message_text.h).
    [[noreturn]] void Fail(const common::EInOutError& failure) const;

  private:
    void Read();

    std::string path_;
    std::string shown_;
    common::TextFile file_;
    std::string line_;
    long long number_ = 0;
};

} // namespace cogcalc
