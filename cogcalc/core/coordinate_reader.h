// Loading the measured coordinates from a text file into the measurement
// window's coordinate fields.
//
// The file is a run of four-line point records: a line that is read and
// thrown away, then x, y and z. Records go, in order, to suspension 1 point A,
// suspension 1 point B, suspension 2 point A, ... suspension 5 point B. The
// value lines are copied as text, untrimmed and unchecked; lines past the end
// of the file read as empty text.
//
//   selector index        records read   lines consumed   fields set
//   -1, 0, 1, 2           1-4            16               0-11
//   3                     1-6            24               0-17
//   4                     1-8            32               0-23
//   5                     1-10           40               0-29
//
// The index is asked for afresh before records 5-6, 7-8 and 9-10. Each value
// is set as soon as its line is read, so when a read fails part-way the
// fields already set keep their new texts and the later ones are untouched.
// If the open fails, no field is touched. Failures raise EInOutError.
//
// A line may be up to kMaxCoordinateLineBytes bytes long (before its LF),
// far beyond any number; a longer one ends the load with the message
// "Řádek 6 souboru souřadnic je delší než 131072 znaků." (code 27) as soon
// as its bytes pass the bound, before its field changes; the fields of the
// lines before it keep their new texts, as on any failing read. So a line
// of megabytes of junk, or an endless file such as /dev/zero, is refused in
// a moment without being kept. The values of one load may hold
// kMaxCoordinateTextCharacters characters together; the value that passes
// it ends the load the same way, before its field changes: "Souřadnice v
// souboru mají do řádku 12 dohromady víc než 1048576 znaků." So the fields
// never hold more than the window lays out in a moment and in bounded
// memory. A FIFO nobody writes is refused at the open (text_file.h).
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace cogcalc {

inline constexpr std::size_t kMaxCoordinateLineBytes = std::size_t{128} * 1024;
inline constexpr std::size_t kMaxCoordinateTextCharacters = std::size_t{1024} * 1024;

// What the reader needs of the measurement window.
class CoordinateForm {
  public:
    virtual ~CoordinateForm() = default;
    virtual int SelectorIndex() const = 0; // ComboBox1 ItemIndex, read afresh at each use
    virtual void
    SetCoordinateText(int field,
                      const std::string& utf8) = 0; // field index as in coordinate_fields.h
};

void ReadCoordinateFile(const std::string& fileName,
                        CoordinateForm& form); // fileName UTF-8 as in Edit25

// The same load from lines already read from a coordinate file (UTF-8, as
// TextFile::ReadLine gives them; lines[0] is its first line), for a reader
// that had to look into the file first. Past the last line given every line
// is "", as past the end of the file. The values together are bounded as in
// a file; each line's length was bounded by whoever read it.
void ReadCoordinateLines(std::span<const std::string> lines, CoordinateForm& form);

} // namespace cogcalc
