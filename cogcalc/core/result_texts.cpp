#include "cogcalc/core/result_texts.h"

#include "common/format_general.h"
#include "common/round_thousandths.h"

namespace cogcalc {
namespace {

// Builds a text piece by piece, the numbers written straight into it: F
// formats a number as it is, R rounds it to thousandths first.
class TextBuilder {
  public:
    TextBuilder(std::string_view separator, std::size_t capacity) : separator_(separator) {
        text_.reserve(capacity);
    }
    TextBuilder& operator<<(std::string_view piece) {
        text_.append(piece);
        return *this;
    }
    TextBuilder& F(int k) {
        text_.append(common::FormatGeneral(k, separator_));
        return *this;
    }
    TextBuilder& F(common::Double value) {
        common::AppendGeneral(text_, value.value(), separator_);
        return *this;
    }
    TextBuilder& R(common::Double value) {
        common::AppendGeneral(text_, common::RoundThousandths(value.value()), separator_);
        return *this;
    }
    std::string Take() { return std::move(text_); }

  private:
    std::string_view separator_;
    std::string text_;
};

// Room for a line: its words and a few numbers of up to 22 characters each.
std::size_t LineCapacity(int numbers, std::string_view separator) {
    return 24 + static_cast<std::size_t>(numbers) * (22 + separator.size());
}

} // namespace

std::string PartialCentresText(std::span<const SuspensionPair> pairs,
                               std::span<const PairSolution> solutions,
                               std::string_view separator) {
    TextBuilder text(separator, pairs.size() * LineCapacity(3, separator));
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const auto [i, j] = pairs[n];
        const Point& M = solutions[n].M;
        text << "T(";
        text.F(i) << ":";
        text.F(j) << ") = (";
        text.F(M.x) << "; ";
        text.F(M.y) << "; ";
        text.F(M.z) << ")\n";
    }
    return text.Take();
}

std::string CentreText(const Point& T, std::string_view separator) {
    TextBuilder text(separator, LineCapacity(3, separator));
    text << "T = (";
    text.R(T.x) << "; ";
    text.R(T.y) << "; ";
    text.R(T.z) << ")";
    return text.Take();
}

std::string PartialDeviationLine(SuspensionPair pair, common::Double D,
                                 std::string_view separator) {
    TextBuilder text(separator, LineCapacity(1, separator));
    text << "Odchylka teziste ";
    text.F(pair.i) << ":";
    text.F(pair.j) << " =  ";
    text.R(D) << "\n";
    return text.Take();
}

std::string LineDeviationLine(int k, common::Double L_k, std::string_view separator) {
    TextBuilder text(separator, LineCapacity(1, separator));
    text << "Odchylka primky ";
    text.F(k) << ": ";
    text.R(L_k) << "\n";
    return text.Take();
}

std::string MeanLine(common::Double mean, std::string_view separator) {
    TextBuilder text(separator, LineCapacity(1, separator));
    text << "\n\nPrumer: ";
    text.R(mean);
    return text.Take();
}

} // namespace cogcalc
