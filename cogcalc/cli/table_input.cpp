#include "cogcalc/cli/table_input.h"

#include "cogcalc/cli/message_text.h"

namespace cogcalc {

namespace {

std::string FieldFailure(const TableLine& row, const char* field) {
    const std::string name = field + std::string(" ") + std::to_string(row.noNumber);
    if (row.noNumberText.empty())
        return name + " je prázdné";
    return name + " není číslo: " + Quoted(row.noNumberText);
}

// Refuses a data line that is not six numbers; one that is no number after
// a number out of range is the range's failure, as in the window. A line
// with no number at all is no header once the data have begun: it is a row
// mistyped (with the letter O for a zero, or another separator), and
// skipping it would measure one line fewer.
void CheckRow(const InputLines& input, const TableLine& row) {
    if (row.numbers == 0)
        input.FailAtLine(input.Number(), "Řádek nemá žádné číslo: " + Quoted(input.Line()) +
                                             "; záhlaví smí stát jen před prvním řádkem dat.");
    if (row.fields != kFieldsPerSuspension) {
        std::string what = "Řádek tabulky má " +
                           CountOf(row.fields, row.noNumber != 0 ? kFields : kNumbers) + ", ne 6";
        if (row.noNumber != 0)
            what += "; " + FieldFailure(row, "pole");
        input.FailAtLine(input.Number(), what + ".");
    }
    if (row.noNumber != 0 && (row.outOfRange == 0 || row.noNumber < row.outOfRange))
        input.FailAtLine(input.Number(), FieldFailure(row, "Pole") + ".");
}

MeasuredLine LineOf(const TableLine& row) {
    const auto& v = row.values;
    return {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
}

} // namespace

MeasurementInput ReadTableInput(InputLines& input, FieldSeparator separator,
                                std::string_view decimalSeparator) {
    MeasurementInput in;
    in.isTable = true;
    const long long firstLine = input.Number();
    do {
        const std::string& line = input.Line();
        if (IsCommentOrBlank(line))
            continue;
        const TableLine row = ReadTableLine(line, separator);
        const int index = in.count++;
        if (index < kSuspensionSlots)
            for (int k = 0; k < kFieldsPerSuspension; ++k)
                in.texts[std::size_t(index * kFieldsPerSuspension + k)] =
                    WindowText(row.texts[std::size_t(k)], separator, decimalSeparator);
        if (in.outOfRange)
            continue;
        CheckRow(input, row);
        if (row.outOfRange != 0) {
            in.outOfRange = Excerpt(row.texts[std::size_t(row.outOfRange - 1)]);
            in.outOfRangeLine = in.count;
            in.lines = {};
            continue;
        }
        in.lines.push_back(LineOf(row));
    } while (input.Next());
    if (in.count == 1)
        input.FailAtLine(firstLine, "Tabulka má jen jeden řádek dat; přímky musí být aspoň dvě.");
    return in;
}

} // namespace cogcalc
