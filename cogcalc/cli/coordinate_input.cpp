/*
 * Reads the coordinates of the suspensions from a file with eight lines for each: two records of
 * four lines, whose last three lines hold numbers. The lines are first gathered and padded to the
 * number the window's reader may ask for, then passed through that reader into the texts, and only
 * then converted to points. The length of the file is noted before the padding, because both the
 * count and the error messages depend on it.
 */
#include "cogcalc/cli/coordinate_input.h"

#include "cogcalc/cli/message_text.h"
#include "cogcalc/core/coordinate_reader.h"
#include "common/errors/exceptions.h"
#include "common/numbers/parse_decimal.h"

#include <algorithm>

namespace cogcalc {

namespace {

constexpr int kLinesPerSuspension = 8;
constexpr int kValueLinesPerRecord = 4;

// The measurement window as the coordinate reader sees it.
class RecordingForm : public CoordinateForm {
  public:
    // Keeps a reference to the caller's texts, so they must outlive the form; the reader's results
    // land in them directly.
    RecordingForm(int count, CoordinateTexts& texts) : count_(count), texts_(texts) {}
    int SelectorIndex() const override { return count_; }
    void SetCoordinateText(int field, const std::string& utf8) override {
        texts_[std::size_t(field)] = utf8;
    }

  private:
    int count_;
    CoordinateTexts& texts_;
};

// The line of the coordinate file (from 1) that field index i came from.
int CoordinateFileLine(int field) {
    // Three fields share a record and its first line holds none, hence the 2. Field 7 gives 7 / 3
    // * 4 + 2 + 1 = 11.
    return field / 3 * kValueLinesPerRecord + 2 + field % 3;
}

std::string NoNumber(const std::string& text, int line, std::size_t fileLines, int count,
                     std::string_view separator) {
    if (!text.empty()) {
        std::string what = Quoted(text) + " není číslo";
        const std::string_view other = separator == "," ? "." : separator == "." ? "," : "";
        // A separator other than comma or point has no counterpart. It must be ruled out first,
        // since a search for an empty text succeeds at once.
        if (!other.empty() && text.find(other) != std::string::npos)
            what += "; desetinná značka je '" + std::string(separator) + "'";
        return what + ".";
    }
    // An empty text has two causes: padding after the end of the file, or a blank line within it.
    if (std::size_t(line) > fileLines)
        return "Soubor souřadnic končí řádkem " + std::to_string(fileLines) + "; pro " +
               std::to_string(count) + " zavěšení je potřeba " +
               CountOf(static_cast<long long>(count) * kLinesPerSuspension, kLines) + ".";
    return "Řádek je prázdný, má na něm být číslo.";
}

} // namespace

MeasurementInput ReadCoordinateInput(InputLines& input, std::vector<std::string> head,
                                     std::optional<int> count, std::string_view decimalSeparator) {
    // The rest of the lines the reader may read; past the end of the file
    // they are "", and a Ctrl-Z ends the file but not the reading, as in the
    // window.
    const std::size_t wanted =
        count ? std::size_t(*count * kLinesPerSuspension) : kCoordinateFileLines;
    std::optional<std::size_t> fileLines;
    while (head.size() < wanted) {
        // Noted once, before the next line is added, so that the padding does not count as part of
        // the file.
        if (!fileLines && input.AtEnd())
            fileLines = head.size();
        input.ReadOn();
        head.push_back(input.Line());
    }
    // The loop does not see an end that falls right after the last wanted line, or one behind a
    // head that was long enough already.
    if (!fileLines && input.AtEnd())
        fileLines = head.size();

    MeasurementInput in;
    // Without a given count the division drops an unfinished suspension: 30 lines give 3. A file
    // of 7 lines gives 0, which is raised to 2, and the missing fields are then reported as past
    // the end.
    in.count = count ? *count
                     : std::clamp(int(fileLines.value_or(head.size()) / kLinesPerSuspension), 2,
                                  kSuspensionSlots);
    RecordingForm form(in.count, in.texts);
    try {
        ReadCoordinateLines(head, form);
    } catch (const common::EInOutError& e) {
        input.Fail(e);
    }

    // Converted as the window converts them: the first failure decides.
    for (int i = 0; i < in.count; ++i) {
        double v[kFieldsPerSuspension] = {};
        for (int k = 0; k < kFieldsPerSuspension; ++k) {
            const int field = i * kFieldsPerSuspension + k;
            const std::string& text = in.texts[std::size_t(field)];
            try {
                v[k] = common::ParseDecimal(text, decimalSeparator);
            } catch (const common::EConvertError&) {
                const int line = CoordinateFileLine(field);
                input.FailAtLine(line, NoNumber(text, line, fileLines.value_or(head.size()),
                                                in.count, decimalSeparator));
            } catch (const common::EOverflow&) {
                // A number out of range is no input error: it is recorded with its suspension,
                // counted from 1, and the points converted so far are dropped, while the texts
                // stay.
                in.outOfRange = Excerpt(text);
                in.outOfRangeLine = i + 1;
                in.lines = {};
                return in;
            }
        }
        in.lines.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}});
    }
    return in;
}

} // namespace cogcalc
