// cogcalc-cli --json: the outcome as one JSON object, ending in a line feed.
//
//   {"count": N,
//    "texts": {"partialCentres", "centre", "partialDeviations",
//              "lineDeviations"} | null,
//    "failure": null | {"class": "EZeroDivide", "message": "..."},
//    "analysis": {"centre": [x, y, z],
//                 "model": {"weights": "points", "planar": bool}, "dof",
//                 "tests": {"alpha": 0.05, "outlierDistribution": [p, dof],
//                           "mdbPower": 0.8, "lambda0" | null},
//                 "s0", "covariance": [[3] x 3],
//                 "u": [3], "k95" (the joint ellipsoid's),
//                 "kCoordinate", "expandedU": [3] (each coordinate's),
//                 "semiAxes": [{"length", "direction": [3]}] x 3, longest first,
//                 all from the scatter, and null for two flat lines,
//                 "condition", "weakAxis": [3], "dop",
//                 "minAngleDeg", "weakGeometry", "seedCentreDistance" | null,
//                 "lines": [{"residual", "looShift" | null,
//                            "outlierStatistic" | null, "outlierP" | null,
//                            "outlier", "weight", "redundancy",
//                            "mdb" | null, "mdbEffect" | null}],
//                 and with a sigma: "sigma", "covarianceFromSigma",
//                 "uFromSigma", "k95FromSigma", "kCoordinateFromSigma",
//                 "expandedUFromSigma", "semiAxesFromSigma",
//                 "varianceTest": {"statistic", "p", "consistent",
//                                  "direction": "larger" | "smaller"}
//                                 | null (sigma 0, dof 0)} | null,
//    "analysisFailure": null | "..."}
#pragma once

#include "cogcalc/cli/cli_outcome.h"
#include "cogcalc/cli/text_sink.h"

#include <string>

namespace cogcalc {

std::string JsonReport(const CliOutcome& outcome);
// The same text handed to sink in pieces as it is made (json_writer.h).
void WriteJsonReport(const CliOutcome& outcome, const TextSink& sink);

} // namespace cogcalc
