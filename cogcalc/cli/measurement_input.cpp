#include "cogcalc/cli/measurement_input.h"

#include "cogcalc/cli/line_table.h"
#include "cogcalc/core/coordinate_reader.h"
#include "common/error_display.h"
#include "common/exceptions.h"
#include "common/parse_decimal.h"
#include "common/text_file.h"

#include <algorithm>

namespace cogcalc {

namespace {

constexpr int kLinesPerSuspension = 8;
constexpr int kValueLinesPerRecord = 4;

std::vector<std::string> ReadLines(const std::string& fileName) {
    common::TextFile file = common::TextFile::OpenForReading(fileName);
    std::vector<std::string> lines;
    while (!file.Eof())
        lines.push_back(file.ReadLine());
    file.Close();
    return lines;
}

// The measurement window as the coordinate reader sees it.
class RecordingForm : public CoordinateForm {
  public:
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
    return field / 3 * kValueLinesPerRecord + 2 + field % 3;
}

// Converts one suspension's six texts; the out-of-range text, if any, is
// noted and that line left out of the analysis.
template <typename LineOf>
void AddLine(MeasurementInput& in, const std::string* texts, const std::string* written,
             LineOf lineOf, const std::string& fileName, std::string_view separator) {
    double v[6] = {};
    for (int k = 0; k < 6; ++k) {
        try {
            v[k] = common::ParseDecimal(texts[k], separator);
        } catch (const common::EConvertError&) {
            const common::EConvertError shown(written[k]);
            throw InputError(fileName + ":" + std::to_string(lineOf(k)) + ": " +
                             common::MessageForDisplay(shown.message()));
        } catch (const common::EOverflow&) {
            if (!in.outOfRange) {
                in.outOfRange = written[k];
                in.outOfRangeLine = int(in.lines.size()) + 1;
            }
        }
    }
    in.lines.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5]}});
}

} // namespace

MeasurementInput ReadMeasurementInput(const std::string& fileName, std::optional<int> count,
                                      std::string_view decimalSeparator) {
    std::vector<std::string> lines;
    try {
        lines = ReadLines(fileName);
    } catch (const common::EInOutError& e) {
        throw InputError(fileName + ": " + common::MessageForDisplay(e.message()));
    }

    MeasurementInput in;
    if (const std::optional<TableLayout> layout = DetectTable(lines, decimalSeparator)) {
        if (count)
            throw InputError(fileName + ": --count platí jen pro soubor souřadnic, tabulka "
                                        "se použije celá.");
        std::vector<TableRow> rows;
        try {
            rows = ReadTable(lines, *layout, decimalSeparator);
        } catch (const TableError& e) {
            throw InputError(fileName + ":" + std::to_string(e.lineNumber()) + ": " + e.what());
        }
        in.isTable = true;
        in.count = int(rows.size());
        in.lines.reserve(rows.size());
        for (const TableRow& row : rows)
            AddLine(
                in, row.texts.data(), row.fields.data(), [&](int) { return row.lineNumber; },
                fileName, decimalSeparator);
        if (in.count <= kSuspensionSlots)
            for (int i = 0; i < in.count; ++i)
                for (int k = 0; k < kFieldsPerSuspension; ++k)
                    in.texts[std::size_t(i * kFieldsPerSuspension + k)] =
                        rows[std::size_t(i)].texts[std::size_t(k)];
        return in;
    }

    in.count =
        count ? *count : std::clamp(int(lines.size()) / kLinesPerSuspension, 2, kSuspensionSlots);
    RecordingForm form(in.count, in.texts);
    try {
        ReadCoordinateFile(fileName, form);
    } catch (const common::EInOutError& e) {
        throw InputError(fileName + ": " + common::MessageForDisplay(e.message()));
    }
    for (int i = 0; i < in.count; ++i) {
        const std::string* texts = &in.texts[std::size_t(i * kFieldsPerSuspension)];
        AddLine(
            in, texts, texts,
            [&](int k) { return CoordinateFileLine(i * kFieldsPerSuspension + k); }, fileName,
            decimalSeparator);
    }
    return in;
}

} // namespace cogcalc
