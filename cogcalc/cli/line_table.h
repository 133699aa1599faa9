// A table of measured lines: one line of text per suspension with six
// numbers A.x A.y A.z B.x B.y B.z.
//
// Lines starting with "#" and blank lines are skipped; the first other line
// may be a header (it is skipped when none of its fields is a number and the
// next line is a row of six numbers). The field separator is taken from the
// first row:
//
//   first row                       separator   decimal mark
//   holds ";"                       ";"         "." or ","
//   splits at "," into six fields   ","         "."
//   otherwise                       blanks and tabs, any run of them
//                                                "." or ","
//
// Fields are trimmed of blanks and tabs and read as the measurement window
// reads its fields: the decimal mark becomes the separator of number texts,
// then ParseDecimal.
//
//   "# A B"  "1.5;2;3;4;5;6,25"  -> one row (1.5, 2, 3, 4, 5, 6.25)
//   "x y z"  "1,5 2 3 4 5 6"     -> header, one row (1.5, 2, 3, 4, 5, 6)
#pragma once

#include "cogcalc/analysis/line_analysis.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

enum class FieldSeparator { Semicolon, Comma, Blanks };

struct TableLayout {
    FieldSeparator separator;
    std::size_t firstRow; // index of the first row in the lines
};

// A row's six fields as written and as number texts with the given decimal
// separator, and the line (counted from 1) they came from.
struct TableRow {
    int lineNumber;
    std::array<std::string, 6> fields;
    std::array<std::string, 6> texts;
};

// A row that is not six fields; what() is the Czech message.
class TableError : public std::runtime_error {
  public:
    TableError(int lineNumber, const std::string& message)
        : std::runtime_error(message), lineNumber_(lineNumber) {}
    int lineNumber() const { return lineNumber_; }

  private:
    int lineNumber_;
};

// The layout when the lines form a table, else nothing (a coordinate file).
std::optional<TableLayout> DetectTable(const std::vector<std::string>& lines,
                                       std::string_view decimalSeparator);

// Every row from the first on, not yet converted. Throws TableError for a
// row without six fields.
std::vector<TableRow> ReadTable(const std::vector<std::string>& lines, const TableLayout& layout,
                                std::string_view decimalSeparator);

} // namespace cogcalc
