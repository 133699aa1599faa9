/*
 * Runs two computations on one measurement, the centre of gravity from the input texts and the
 * least-squares analysis of the lines, and gathers both in a CliOutcome. The expected failures of
 * each are stored as text instead of thrown, so a failed first computation does not stop the
 * second. When both succeed, the distance between their centres is added.
 */
#include "cogcalc/cli/cli_outcome.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/view/analysis_presentation.h"
#include "common/errors/error_display.h"
#include "common/errors/exceptions.h"

namespace cogcalc {

namespace {

// The command line shows nothing while the computation runs.
class NoView : public ResultView {
  public:
    void ShowPartialResultsHeading() override {}
    void ShowResults(const ResultTexts&) override {}
};

// The catch clause passes the class name, since e is known here only by its base type.
ComputationFailure FailureOf(const char* className, const common::Exception& e) {
    return {className, common::MessageForDisplay(e.message())};
}

} // namespace

CliOutcome Measure(const MeasurementInput& input, std::optional<double> sigma,
                   std::string_view decimalSeparator) {
    CliOutcome out;
    out.count = input.count;
    out.sigma = sigma;

    // Stays empty when the computation is skipped for too many suspensions, which records no
    // failure, or when it throws.
    std::optional<Point> T;
    if (input.count <= kSuspensionSlots) {
        NoView view;
        try {
            const MeasurementSnapshot snapshot =
                ComputeCentreOfGravity(input.texts, input.count, decimalSeparator, view);
            out.texts = snapshot.texts;
            T = snapshot.T;
        } catch (const common::EConvertError& e) {
            out.failure = FailureOf("EConvertError", e);
        } catch (const common::EZeroDivide& e) {
            out.failure = FailureOf("EZeroDivide", e);
        } catch (const common::EOverflow& e) {
            out.failure = FailureOf("EOverflow", e);
        } catch (const common::EInvalidOp& e) {
            out.failure = FailureOf("EInvalidOp", e);
        }
    }

    if (input.outOfRange) {
        // Only the analysis is given up here; texts or a failure from the computation above remain
        // in out.
        out.analysisFailure = "Přímka " + std::to_string(input.outOfRangeLine) + ": souřadnice '" +
                              *input.outOfRange + "' je mimo rozsah čísel.";
        return out;
    }
    try {
        out.analysis = AnalyseLines(input.lines, sigma);
        out.extent = PointExtent(input.lines);
    } catch (const AnalysisError& e) {
        out.analysisFailure = e.what();
        return out;
    }
    // Both analysis failures have returned by now, so out.analysis holds a value.
    if (T) {
        out.seedT = Eigen::Vector3d(T->x.value(), T->y.value(), T->z.value());
        out.seedCentreDistance = CentreDistance(*out.seedT, out.analysis->centre);
    }
    return out;
}

} // namespace cogcalc
