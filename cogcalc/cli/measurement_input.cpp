/*
 * Finds the first line that holds a number and hands the open input, standing at that line, to the
 * one reader that suits it. The reader goes on from there instead of opening the path again, which
 * also lets standard input work. The lines passed on the way are collected because only the
 * coordinate reader may need them.
 */
#include "cogcalc/cli/measurement_input.h"

#include "cogcalc/cli/coordinate_input.h"
#include "cogcalc/cli/input_lines.h"
#include "cogcalc/cli/table_input.h"
#include "cogcalc/cli/table_line.h"

#include <utility>

namespace cogcalc {

MeasurementInput ReadMeasurementInput(const std::string& path, std::optional<int> count,
                                      std::string_view decimalSeparator) {
    InputLines input(path);
    // The lines before the first data line, as the coordinate reader reads
    // them; only as many as it can use.
    std::vector<std::string> head;
    while (input.Next()) {
        const std::string& line = input.Line();
        if (head.size() < kCoordinateFileLines)
            head.push_back(line);
        if (IsCommentOrBlank(line))
            continue;
        const FieldSeparator separator = SeparatorOf(line);
        const int numbers = ReadTableLine(line, separator).numbers;
        if (numbers == 0)
            continue;
        // A number out of the double range counts as well, so such a line still decides the kind.
        if (numbers == 1)
            return ReadCoordinateInput(input, std::move(head), count, decimalSeparator);
        if (count)
            input.Fail("--count platí jen pro soubor souřadnic, tabulka se použije celá.");
        return ReadTableInput(input, separator, decimalSeparator);
    }
    // Number() is still 0 only when Next() never delivered a line.
    if (input.Number() == 0)
        input.Fail("Soubor je prázdný.");
    input.Fail("Soubor nemá žádný řádek s číslem, jen komentáře, záhlaví nebo prázdné řádky.");
}

} // namespace cogcalc
