// What the save window takes from the measurement window, through a typed
// interface rather than by looking its labels up: the four result texts as
// the labels show them at this moment, and the last successful computation,
// whatever has been typed into the fields since.
#pragma once

#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/core/results_log.h"

namespace cogcalc {

class ResultsSource {
  public:
    virtual ~ResultsSource() = default;
    // finalvystup, vystup, Label17 and Label22 as they stand, UTF-8.
    virtual ResultCaptions ShownCaptions() const = 0;
    // The last computation that succeeded; nullptr before the first. A
    // failed computation leaves it as it was, as it leaves the labels.
    virtual const MeasurementSnapshot* LastMeasurement() const = 0;
};

} // namespace cogcalc
