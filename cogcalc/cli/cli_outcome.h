// Everything cogcalc-cli computes from one measurement: for up to five
// suspensions the window's own computation (its four texts, or the failure
// its message box would show), and the least-squares analysis of all lines
// with the distance of its centre from the window's T.
//
//   count <= 5, computation fine     texts, seedT, seedCentreDistance = |T - c|
//   count <= 5, computation failed   failure {class, message}, no distance
//   count > 5                        neither: the window takes five at most
//   analysis failed                  analysisFailure, its Czech message
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/cli/measurement_input.h"
#include "cogcalc/core/result_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace cogcalc {

struct ComputationFailure {
    std::string className; // "EZeroDivide", "EOverflow", "EInvalidOp", "EConvertError"
    std::string message;   // as the message box shows it
};

struct CliOutcome {
    int count = 0;
    std::optional<ResultTexts> texts;
    std::optional<ComputationFailure> failure;
    std::optional<LineAnalysis> analysis;
    std::optional<Eigen::Vector3d> seedT; // the window's T before rounding
    std::optional<double> seedCentreDistance;
    double extent = 0; // of the points analysed (PointExtent)
    std::optional<std::string> analysisFailure;
    std::optional<double> sigma;

    bool Failed() const { return failure || analysisFailure; }
};

CliOutcome Measure(const MeasurementInput& input, std::optional<double> sigma,
                   std::string_view decimalSeparator);

} // namespace cogcalc
