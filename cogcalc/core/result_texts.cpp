#include "result_texts.h"

#include "common/format_general.h"
#include "common/round_thousandths.h"

namespace calc {
namespace {

std::string F(long double value, std::string_view separator) {
    return FormatGeneral(value, separator);
}

std::string F(Double value, std::string_view separator) {
    return FormatGeneral(value.value(), separator);
}

std::string R(Double value, std::string_view separator) {
    return FormatGeneral(RoundThousandths(value.value()), separator);
}

} // namespace

std::string PartialCentresText(std::span<const SuspensionPair> pairs,
                               std::span<const PairSolution> solutions,
                               std::string_view separator) {
    std::string text;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto [i, j] = pairs[p];
        const Point& M = solutions[p].M;
        text += "T(" + F(i, separator) + ":" + F(j, separator) + ") = (" + F(M.x, separator) +
                "; " + F(M.y, separator) + "; " + F(M.z, separator) + ")\n";
    }
    return text;
}

std::string CentreText(const Point& T, std::string_view separator) {
    return "T = (" + R(T.x, separator) + "; " + R(T.y, separator) + "; " + R(T.z, separator) +
           ")";
}

std::string PartialDeviationLine(SuspensionPair pair, Double D, std::string_view separator) {
    return "Odchylka teziste " + F(pair.i, separator) + ":" + F(pair.j, separator) +
           " =  " + R(D, separator) + "\n";
}

std::string LineDeviationLine(int k, Double L_k, std::string_view separator) {
    return "Odchylka primky " + F(k, separator) + ": " + R(L_k, separator) + "\n";
}

std::string MeanLine(Double mean, std::string_view separator) {
    return "\n\nPrumer: " + R(mean, separator);
}

ResultTexts BuildResultTexts(const GravityResult& result, std::string_view separator) {
    const std::span<const SuspensionPair> pairs(result.pairs.data(), result.pairCount);
    const std::span<const PairSolution> solutions(result.solutions.data(), result.pairCount);
    ResultTexts texts;
    texts.partialCentres = PartialCentresText(pairs, solutions, separator);
    texts.centre = CentreText(result.T, separator);
    for (int p = 0; p < result.pairCount; ++p)
        texts.partialDeviations += PartialDeviationLine(pairs[p], result.D[p], separator);
    for (int k = 1; k <= result.lineCount; ++k)
        texts.lineDeviations += LineDeviationLine(k, result.L[k - 1], separator);
    texts.lineDeviations += MeanLine(result.mean, separator);
    return texts;
}

} // namespace calc
