/*
 * Recognises a table with six numbers to a row and reads it into rows of texts. DetectTable finds
 * the field separator and the first row, stepping over one header if there is one, and ReadTable
 * then applies that layout to all the lines that follow. The fields are views into the caller's
 * lines until ReadTable copies them. Numbers are tried out only during detection; ReadTable checks
 * the number of fields and leaves the conversion to its caller.
 */
#include "cogcalc/cli/line_table.h"

#include "common/exceptions.h"
#include "common/parse_decimal.h"

namespace cogcalc {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsSkipped(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // The test for blank text comes first, so front() is not called on an empty line. A '#' counts
    // only as the very first character, not after blanks.
    return trimmed.empty() || line.front() == '#';
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // When no separator is left, end is npos and substr stops at the end of the line. Empty
        // fields are kept: "1;;2" gives three, the middle one empty.
        fields.push_back(Trim(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

std::vector<std::string_view> SplitAtBlanks(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // Blanks at the end of the line leave nothing after them, and no empty field is added; a
        // run of blanks counts as one separator.
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A semicolon decides at once, which leaves the comma free as a decimal mark. Commas separate only
// if they give exactly six fields: "1,2,3,4,5,6" does, while "1,5 2,5 3,5 4,5 5,5 6,5" gives seven
// and is split at blanks.
FieldSeparator SeparatorOf(std::string_view line) {
    if (line.find(';') != std::string_view::npos)
        return FieldSeparator::Semicolon;
    if (SplitAt(line, ',').size() == 6)
        return FieldSeparator::Comma;
    return FieldSeparator::Blanks;
}

std::vector<std::string_view> Fields(std::string_view line, FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Semicolon:
        return SplitAt(line, ';');
    case FieldSeparator::Comma:
        return SplitAt(line, ',');
    case FieldSeparator::Blanks:
        break;
    }
    return SplitAtBlanks(line);
}

// The field as a number text of the measurement window: its decimal marks
// replaced by the window's separator.
std::string NumberText(std::string_view field, FieldSeparator separator,
                       std::string_view decimalSeparator) {
    std::string text;
    text.reserve(field.size());
    for (char c : field) {
        // Where commas separate the fields, only the point can be a decimal mark. With a window
        // separator of ",", the field "1.5" becomes "1,5".
        if (c == '.' || (c == ',' && separator != FieldSeparator::Comma))
            text += decimalSeparator;
        else
            text += c;
    }
    return text;
}

// A field that is a number text, or one beyond the range of doubles.
bool IsNumber(const std::string& text, std::string_view decimalSeparator) {
    // A value out of range still counts as a number, so that its line is recognised as a row and
    // not as a header.
    try {
        common::ParseDecimal(text, decimalSeparator);
    } catch (const common::EConvertError&) {
        return false;
    } catch (const common::EOverflow&) {
    }
    return true;
}

bool IsRow(std::string_view line, FieldSeparator separator, std::string_view decimalSeparator) {
    const std::vector<std::string_view> fields = Fields(line, separator);
    if (fields.size() != 6)
        return false;
    for (std::string_view field : fields)
        if (!IsNumber(NumberText(field, separator, decimalSeparator), decimalSeparator))
            return false;
    return true;
}

// Gives lines.size() when nothing but skipped lines is left; callers must test for that before
// they index.
std::size_t NextUsed(const std::vector<std::string>& lines, std::size_t from) {
    while (from < lines.size() && IsSkipped(lines[from]))
        ++from;
    return from;
}

} // namespace

std::optional<TableLayout> DetectTable(const std::vector<std::string>& lines,
                                       std::string_view decimalSeparator) {
    const std::size_t first = NextUsed(lines, 0);
    if (first == lines.size())
        return std::nullopt;
    // The first used line is tried as a row with its own separator. If it is one, the table has no
    // header.
    const FieldSeparator own = SeparatorOf(lines[first]);
    if (IsRow(lines[first], own, decimalSeparator))
        return TableLayout{own, first};
    // A header names columns and holds no number: a first row with a typo in
    // one field is not taken for one and silently lost.
    for (std::string_view field : Fields(lines[first], own))
        if (IsNumber(NumberText(field, own, decimalSeparator), decimalSeparator))
            return std::nullopt;
    // A header, when a row follows it.
    const std::size_t second = NextUsed(lines, first + 1);
    if (second == lines.size())
        return std::nullopt;
    // The separator is worked out anew from the row, because a header may be divided in another
    // way. The header's own separator is not kept.
    const FieldSeparator next = SeparatorOf(lines[second]);
    if (IsRow(lines[second], next, decimalSeparator))
        return TableLayout{next, second};
    return std::nullopt;
}

std::vector<TableRow> ReadTable(const std::vector<std::string>& lines, const TableLayout& layout,
                                std::string_view decimalSeparator) {
    std::vector<TableRow> rows;
    for (std::size_t i = layout.firstRow; i < lines.size(); ++i) {
        if (IsSkipped(lines[i]))
            continue;
        const int lineNumber = int(i + 1);
        const std::vector<std::string_view> fields = Fields(lines[i], layout.separator);
        // One row with a wrong number of fields ends the reading, and the rows gathered before it
        // are not returned.
        if (fields.size() != 6)
            throw TableError(lineNumber, "Řádek tabulky nemá šest čísel, ale " +
                                             std::to_string(fields.size()) + ".");
        TableRow row{lineNumber, {}, {}};
        for (std::size_t k = 0; k < 6; ++k) {
            // Both forms are kept: the field as it stands in the file, and the text with the
            // window's decimal separator. The copies also free the row from the lifetime of the
            // lines.
            row.fields[k] = std::string(fields[k]);
            row.texts[k] = NumberText(fields[k], layout.separator, decimalSeparator);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace cogcalc
