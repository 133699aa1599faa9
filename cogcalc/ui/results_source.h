// What the save window takes from the measurement window, through a typed
// interface rather than by looking its labels up: the four result texts as
// the labels show them at this moment. What else a save needs of the last
// computation (its MeasurementSnapshot) is handed over here as well.
#pragma once

#include "cogcalc/core/results_log.h"

namespace cogcalc {

class ResultsSource {
  public:
    virtual ~ResultsSource() = default;
    // finalvystup, vystup, Label17 and Label22 as they stand, UTF-8.
    virtual ResultCaptions ShownCaptions() const = 0;
};

} // namespace cogcalc
