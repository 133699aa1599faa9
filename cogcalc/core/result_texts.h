// The four result texts of the compute action, as the measurement window
// shows them and the results log copies them. Lines end with a line feed
// (never CR); F is FormatGeneral, R is FormatGeneral of RoundThousandths.
//
//   partialCentres     "T(1:2) = (0; 2; 0)\n" per pair, F of each coordinate
//   centre             "T = (0; 2; 0)", R of each coordinate, no line feed
//   partialDeviations  "Odchylka teziste 1:2 =  0\n" per pair, R(D)
//   lineDeviations     "Odchylka primky 1: 2\n" per suspension, R(L_k),
//                      then "\n\nPrumer: 2" with R(mean), no final line feed
//
// Numbers are written with the given decimal separator.
#pragma once

#include "cogcalc/core/closest_points.h"

#include <span>
#include <string>
#include <string_view>

namespace cogcalc {

struct ResultTexts {
    std::string partialCentres, centre, partialDeviations, lineDeviations;
};

std::string PartialCentresText(std::span<const SuspensionPair> pairs,
                               std::span<const PairSolution> solutions, std::string_view separator);
std::string CentreText(const Point& T, std::string_view separator);
std::string PartialDeviationLine(SuspensionPair pair, common::Double D, std::string_view separator);
std::string LineDeviationLine(int k, common::Double L_k, std::string_view separator);
// The two empty lines and the mean that close lineDeviations.
std::string MeanLine(common::Double mean, std::string_view separator);

} // namespace cogcalc
