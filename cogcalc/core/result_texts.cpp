#include "cogcalc/core/result_texts.h"

#include "common/format_general.h"
#include "common/round_thousandths.h"

namespace cogcalc {
namespace {

// Appends the pieces of a text in order.
template <typename... Pieces> void Append(std::string& text, const Pieces&... pieces) {
    (text.append(pieces), ...);
}

// The number-to-text helpers of the texts: F formats a number as it is, R
// rounds it to thousandths first.
class ResultTextPieces {
  public:
    explicit ResultTextPieces(std::string_view separator) : separator_(separator) {}
    std::string F(int k) const { return common::FormatGeneral(k, separator_); }
    std::string F(common::Double value) const {
        return common::FormatGeneral(value.value(), separator_);
    }
    std::string R(common::Double value) const {
        return common::FormatGeneral(common::RoundThousandths(value.value()), separator_);
    }

  private:
    std::string_view separator_;
};

} // namespace

std::string PartialCentresText(std::span<const SuspensionPair> pairs,
                               std::span<const PairSolution> solutions,
                               std::string_view separator) {
    const ResultTextPieces p(separator);
    std::string text;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const auto [i, j] = pairs[n];
        const Point& M = solutions[n].M;
        Append(text, "T(", p.F(i), ":", p.F(j), ") = (", p.F(M.x), "; ", p.F(M.y), "; ", p.F(M.z),
               ")\n");
    }
    return text;
}

std::string CentreText(const Point& T, std::string_view separator) {
    const ResultTextPieces p(separator);
    std::string text;
    Append(text, "T = (", p.R(T.x), "; ", p.R(T.y), "; ", p.R(T.z), ")");
    return text;
}

std::string PartialDeviationLine(SuspensionPair pair, common::Double D,
                                 std::string_view separator) {
    const ResultTextPieces p(separator);
    std::string text;
    Append(text, "Odchylka teziste ", p.F(pair.i), ":", p.F(pair.j), " =  ", p.R(D), "\n");
    return text;
}

std::string LineDeviationLine(int k, common::Double L_k, std::string_view separator) {
    const ResultTextPieces p(separator);
    std::string text;
    Append(text, "Odchylka primky ", p.F(k), ": ", p.R(L_k), "\n");
    return text;
}

std::string MeanLine(common::Double mean, std::string_view separator) {
    const ResultTextPieces p(separator);
    std::string text;
    Append(text, "\n\nPrumer: ", p.R(mean));
    return text;
}

} // namespace cogcalc
