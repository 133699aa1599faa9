#include "cogcalc/core/coordinate_reader.h"

#include "cogcalc/core/coordinate_fields.h"
#include "common/text_file.h"

namespace cogcalc {
namespace {

constexpr int kCoordinatesPerPoint = 3;

// Records are numbered from 0: record r is point A (r even) or B (r odd) of
// suspension r / 2, and its x, y, z are fields 3r, 3r+1, 3r+2.
void ReadRecords(common::TextFile& file, CoordinateForm& form, int firstRecord, int endRecord) {
    for (int record = firstRecord; record < endRecord; ++record) {
        file.ReadLine(); // the point's label line carries nothing we use
        for (int axis = 0; axis < kCoordinatesPerPoint; ++axis)
            form.SetCoordinateText(record * kCoordinatesPerPoint + axis, file.ReadLine());
    }
}

} // namespace

void ReadCoordinateFile(const std::string& fileName, CoordinateForm& form) {
    common::TextFile file = common::TextFile::OpenForReading(fileName);
    ReadRecords(file, form, 0, 4);
    if (form.SelectorIndex() > 2)
        ReadRecords(file, form, 4, 6);
    if (form.SelectorIndex() > 3)
        ReadRecords(file, form, 6, 8);
    if (form.SelectorIndex() > 4)
        ReadRecords(file, form, 8, 10);
    file.Close();
}

static_assert(10 * kCoordinatesPerPoint == kCoordinateFieldCount);

} // namespace cogcalc
