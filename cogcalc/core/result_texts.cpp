/*
 * Builds the result labels from numbers already computed, one short-lived TextBuilder per text.
 * The builder sizes its string once from a count of numbers, each piece then moves a single write
 * pointer forward, and Take cuts the string to the length reached. That count is a promise by the
 * calling function: its words and numbers together have to fit the room it asks for.
 */
#include "cogcalc/core/result_texts.h"

#include "common/numbers/format_general.h"
#include "common/numbers/round_thousandths.h"

#include <algorithm>
#include <charconv>

namespace cogcalc {
namespace {

// Builds a text piece by piece in a string sized for it at the start, the
// numbers written straight into it: F formats a number as it is, R rounds it
// to thousandths first.
class TextBuilder {
  public:
    // Room for 'numbers' numbers and up to 32 characters of words per number.
    TextBuilder(std::string_view separator, std::size_t numbers) : separator_(separator) {
        text_.resize(numbers * (kWords + common::kGeneralRoom + separator.size()));
        // The pointer aims into the string's own buffer, so the string must keep its size and
        // place until Take.
        end_ = text_.data();
    }
    TextBuilder& operator<<(std::string_view piece) {
        end_ = std::copy(piece.begin(), piece.end(), end_);
        return *this;
    }
    TextBuilder& F(int k) {
        end_ = std::to_chars(end_, end_ + common::kGeneralRoom, k).ptr; // as FormatGeneral(k)
        return *this;
    }
    TextBuilder& F(common::Double value) {
        end_ = common::WriteGeneral(end_, value.value(), separator_);
        return *this;
    }
    TextBuilder& R(common::Double value) {
        end_ = common::WriteGeneral(end_, common::RoundThousandths(value.value()), separator_);
        return *this;
    }
    std::string Take() {
        // The spare room is cut off before the string moves out. The builder is spent afterwards,
        // as its pointer still refers to the old buffer.
        text_.resize(static_cast<std::size_t>(end_ - text_.data()));
        return std::move(text_);
    }

  private:
    static constexpr std::size_t kWords = 32;
    std::string_view separator_;
    std::string text_;
    char* end_;
};

} // namespace

std::string PartialCentresText(std::span<const SuspensionPair> pairs,
                               std::span<const PairSolution> solutions,
                               std::string_view separator) {
    // Five numbers per pair: i, j and three coordinates. Three pairs reserve 15 numbers and 480
    // characters for words, of which the fixed pieces use 14 per pair, 42 in all.
    TextBuilder text(separator, pairs.size() * 5);
    // Entry n of both spans belongs together, so there must be at least as many solutions as
    // pairs. No pairs give an empty text.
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
    TextBuilder text(separator, 3);
    text << "T = (";
    text.R(T.x) << "; ";
    text.R(T.y) << "; ";
    text.R(T.z) << ")";
    return text.Take();
}

std::string PartialDeviationLine(SuspensionPair pair, common::Double D,
                                 std::string_view separator) {
    TextBuilder text(separator, 3);
    text << "Odchylka teziste ";
    text.F(pair.i) << ":";
    text.F(pair.j) << " =  ";
    text.R(D) << "\n";
    return text.Take();
}

std::string LineDeviationLine(int k, common::Double L_k, std::string_view separator) {
    TextBuilder text(separator, 2);
    text << "Odchylka primky ";
    text.F(k) << ": ";
    text.R(L_k) << "\n";
    return text.Take();
}

std::string MeanLine(common::Double mean, std::string_view separator) {
    TextBuilder text(separator, 1);
    text << "\n\nPrumer: ";
    text.R(mean);
    return text.Take();
}

} // namespace cogcalc
