// The coordinate load (coordinate_reader.h) done away from the window, for
// a window that reads the file on another thread and sets its fields when
// the reading has ended: the selector index is given, since nothing changes
// it while the file is read, and the texts are kept in the order the reader
// set them, with the failure that ended the load. Applying them sets the
// same fields to the same texts, in the same order, and then raises that
// failure, so the window ends as a load straight into it would have.
#pragma once

#include "cogcalc/core/coordinate_reader.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace cogcalc {

struct CoordinateLoad {
    std::vector<std::pair<int, std::string>> texts; // field index, UTF-8 text
    std::exception_ptr failure;                     // null when the load went through
};

CoordinateLoad LoadCoordinateFile(const std::string& fileName, int selectorIndex);
void ApplyCoordinateLoad(const CoordinateLoad& load, CoordinateForm& form);

} // namespace cogcalc
