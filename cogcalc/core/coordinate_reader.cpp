#include "cogcalc/core/coordinate_reader.h"

#include "cogcalc/core/coordinate_fields.h"
#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/text_file.h"
#include "common/text/utf8.h"

#include <cerrno>
#include <optional>
#include <span>

namespace cogcalc {
namespace {

constexpr int kCoordinatesPerPoint = 3;
constexpr int kLinesPerRecord = 1 + kCoordinatesPerPoint;

[[noreturn]] void ThrowLineTooLong(int line) {
    throw common::EInOutError(common::InOutErrorCode(EFBIG),
                              "Řádek " + std::to_string(line) + " souboru souřadnic je delší než " +
                                  std::to_string(kMaxCoordinateLineBytes) + " znaků.");
}

[[noreturn]] void ThrowTooMuchText(int line) {
    throw common::EInOutError(common::InOutErrorCode(EFBIG),
                              "Souřadnice v souboru mají do řádku " + std::to_string(line) +
                                  " dohromady víc než " +
                                  std::to_string(kMaxCoordinateTextCharacters) + " znaků.");
}

// Lines a caller has already read, as the file would give them: past the
// last one every line is "". Their length was bounded when they were read.
class GivenLines {
  public:
    explicit GivenLines(std::span<const std::string> lines) : lines_(lines) {}
    bool SkipLine(std::size_t) {
        ++next_;
        return true;
    }
    std::optional<std::string> ReadLine(std::size_t) {
        const std::size_t line = next_++;
        return line < lines_.size() ? lines_[line] : std::string();
    }

    std::span<const std::string> lines_;
    std::size_t next_ = 0;
};

// Records are numbered from 0: record r is point A (r even) or B (r odd) of
// suspension r / 2, its lines are 4r + 1 to 4r + 4, and its x, y, z are
// fields 3r, 3r+1, 3r+2.
template <typename Lines>
void ReadRecords(Lines& file, CoordinateForm& form, int firstRecord, int endRecord,
                 std::size_t& characters) {
    for (int record = firstRecord; record < endRecord; ++record) {
        const int labelLine = record * kLinesPerRecord + 1;
        // The point's label line carries nothing we use: it is not kept.
        if (!file.SkipLine(kMaxCoordinateLineBytes))
            ThrowLineTooLong(labelLine);
        for (int axis = 0; axis < kCoordinatesPerPoint; ++axis) {
            std::optional<std::string> value = file.ReadLine(kMaxCoordinateLineBytes);
            if (!value)
                ThrowLineTooLong(labelLine + 1 + axis);
            characters += common::Utf8Length(*value);
            if (characters > kMaxCoordinateTextCharacters)
                ThrowTooMuchText(labelLine + 1 + axis);
            form.SetCoordinateText(record * kCoordinatesPerPoint + axis, *value);
        }
    }
}

// The records the selector asks for, from the first line on.
template <typename Lines> void ReadSelectedRecords(Lines& lines, CoordinateForm& form) {
    std::size_t characters = 0; // of the values read so far
    ReadRecords(lines, form, 0, 4, characters);
    if (form.SelectorIndex() > 2)
        ReadRecords(lines, form, 4, 6, characters);
    if (form.SelectorIndex() > 3)
        ReadRecords(lines, form, 6, 8, characters);
    if (form.SelectorIndex() > 4)
        ReadRecords(lines, form, 8, 10, characters);
}

} // namespace

void ReadCoordinateFile(const std::string& fileName, CoordinateForm& form) {
    common::TextFile file = common::TextFile::OpenForReading(fileName);
    ReadSelectedRecords(file, form);
    file.Close();
}

void ReadCoordinateLines(std::span<const std::string> lines, CoordinateForm& form) {
    GivenLines given(lines);
    ReadSelectedRecords(given, form);
}

static_assert(10 * kCoordinatesPerPoint == kCoordinateFieldCount);

} // namespace cogcalc
