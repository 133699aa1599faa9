// The whole work of the compute button of the measurement window, without
// the window: from the thirty coordinate texts and the count selector's index
// to the four result texts, telling the window what to change as it goes.
//
//   gather -> closest points of every pair -> partialCentres -> T -> centre
//   -> view.ShowPartialResultsHeading()
//   -> per pair D and its line -> per suspension L_k and its line -> mean
//   -> view.ShowResults(texts)
//
// A failure is thrown at the step where it happens, so what the window was
// told before it is what stays on the screen:
//
//   failure                                 the view was told
//   bad text, no valid count, det = 0,      nothing
//   overflow up to T, T beyond the rounding
//   D, L_k, mean: overflow or rounding      ShowPartialResultsHeading only
#pragma once

#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/core/result_texts.h"

#include <string_view>

namespace cogcalc {

// What the compute action tells the measurement window, in the order it happens.
class ResultView {
  public:
    virtual ~ResultView() = default;
    // Make the heading dilcivysledky visible (step 1 of showing the results).
    virtual void ShowPartialResultsHeading() = 0;
    // Set the captions of vystup and finalvystup, show odchylky and Label21,
    // set the captions of Label17 and Label22, show buttonuloz: in that order.
    virtual void ShowResults(const ResultTexts& texts) = 0;
};

// Button2Click's whole work: gathers, solves, builds the texts, tells the view.
// Throws the failure (EConvertError, EZeroDivide, EOverflow, EInvalidOp); on
// success returns what it computed from and found, the texts it showed
// included.
MeasurementSnapshot ComputeCentreOfGravity(const CoordinateTexts& fields, int itemIndex,
                                           std::string_view separator, ResultView& view);

} // namespace cogcalc
