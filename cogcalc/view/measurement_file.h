// A measurement saved whole: the coordinate file the measurement window
// reads, followed by a section of what the analysis window adds to it. No Qt.
//
//   lines 1-40   all ten point records (coordinate_reader.h), the fields'
//                texts as typed, empty ones for suspensions above the count
//   line 41      kMeasurementMarker
//   then         one "key=value" a line, in this order:
//                  pocet      the count, 2 to 5
//                  sigma      σ as typed; empty: none
//                  jednotka   the unit
//                  primky     the lines in use: "1 2 4"
//                  objekt zakazka zakaznik protokol datum meril pristroj
//                  system teplota poznamka      the description
//
// The measurement window's reader stops after 16, 24, 32 or 40 lines, as its
// selector asks, so with all ten records written it never reaches the
// section, whatever the selector says; cogcalc-cli reads such a file as a
// coordinate file too.
//
// The file is Windows-1250, as every coordinate file. In the values of the
// section a character the code page cannot hold, a control character and
// the backslash are written as "\u" and four hex digits ("\u03C3" for σ),
// so every text comes back as it was.
//
// Reading: a file whose line 41 is not the marker is a plain coordinate
// file (its lines after the records are ignored, as the reader ignores
// them). In a section, empty lines and keys of a later version are ignored;
// a missing key leaves its default (no σ, "mm", every line of the count in
// use, an empty description field). What cannot be taken as it stands is
// refused with MeasurementFileError and a Czech message naming the line,
// before anything changes: a line without "=", a key given twice, a count
// other than 2 to 5 or missing, σ that the σ rule refuses, lines in use
// that are not numbers of the count or fewer than two, a section longer than
// kMaxSectionLines lines or a line longer than kMaxSectionLineBytes. The
// records are bounded as the reader bounds them, with its messages
// (EInOutError): a line too long, and the values together too long, so the
// load that follows never stops part-way.
#pragma once

#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/view/measurement_description.h"

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cogcalc {

inline constexpr std::string_view kMeasurementMarker = "[cogcalc: měření]";
inline constexpr int kMeasurementRecordLines = 40;
inline constexpr std::size_t kMaxSectionLines = 64;
inline constexpr std::size_t kMaxSectionLineBytes = 8192;
// The description fields take this many characters, so a section line always fits.
inline constexpr int kMaxDescriptionCharacters = 1000;

class MeasurementFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the section holds.
struct MeasurementSection {
    int count = 0;
    std::string sigma; // as typed
    std::string unit = "mm";
    std::array<bool, kSuspensionSlots> used{}; // line k at k - 1
    MeasurementDescription description;
};

struct SavedMeasurement {
    CoordinateTexts texts{}; // the thirty fields as typed, UTF-8
    MeasurementSection section;
};

// The lines of the file, without line ends.
std::vector<std::string> MeasurementFileLines(const SavedMeasurement& measurement);

// Replaces the file whole (file_writer.h); EInOutError on failure. What the
// file could not give back is refused with MeasurementFileError before any
// file is touched: a field holding a line break, CR or Ctrl-Z, and a section
// line longer than the reader takes.
void WriteMeasurementFile(const std::string& fileName, const SavedMeasurement& measurement);

struct OpenedMeasurement {
    std::vector<std::string> recordLines;      // lines 1 to 40, UTF-8
    std::optional<MeasurementSection> section; // none in a plain coordinate file
};

// The section from its lines after the marker; first is the file line of
// lines[0], for the messages.
MeasurementSection ParseMeasurementSection(const std::vector<std::string>& lines, int first = 42);

OpenedMeasurement ReadMeasurementFile(const std::string& fileName);

} // namespace cogcalc
