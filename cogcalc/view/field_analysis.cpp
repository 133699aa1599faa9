/*
 * Reads the coordinate fields into lines, checks whether they still equal the last computation,
 * analyses the used lines and prepares the texts. Each stage fills part of one result, and a
 * failure returns it as far as it got, so lines that could be read remain available without an
 * analysis.
 */
#include "cogcalc/view/field_analysis.h"

#include "cogcalc/view/quoted_text.h"
#include "cogcalc/view/stated_sigma.h"
#include "common/errors/exceptions.h"
#include "common/numbers/parse_decimal.h"

#include <bit>
#include <cstdint>

namespace cogcalc {
namespace {

constexpr int kFewestLines = 2;

// Exact, without tolerance: 0.0 and -0.0 differ, while a NaN equals another with the same bits.
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SamePoint(const Point& p, const Eigen::Vector3d& v) {
    return SameBits(p.x.value(), v(0)) && SameBits(p.y.value(), v(1)) &&
           SameBits(p.z.value(), v(2));
}

// The line of suspension `line` (from 0), or the message of its first field
// that is no number.
std::optional<MeasuredLine> ReadLine(const CoordinateTexts& fields, int line,
                                     const std::string& separator, std::string& failure) {
    double values[kFieldsPerSuspension];
    for (int k = 0; k < kFieldsPerSuspension; ++k) {
        const int index = line * kFieldsPerSuspension + k;
        const std::string& text = fields[std::size_t(index)];
        try {
            values[k] = common::ParseDecimal(text, separator);
        } catch (const common::EOverflow&) {
            failure = FieldCaption(index) + ": " + QuotedText(text) + " je mimo rozsah čísel";
            return std::nullopt;
        } catch (const common::Exception&) {
            failure = FieldCaption(index) + ": " + QuotedText(text) + " není číslo";
            return std::nullopt;
        }
    }
    return MeasuredLine{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
}

bool Matches(const MeasurementSnapshot& last, const FieldAnalysis& read) {
    if (last.count != read.count)
        return false;
    for (int i = 0; i < read.count; ++i) {
        const std::optional<MeasuredLine>& line = read.lines[std::size_t(i)];
        const SuspensionLine& s = last.suspensions[std::size_t(i)];
        // The used marks play no part: a line left out must match too, and one that cannot be read
        // never does.
        if (!line || !SamePoint(s.A, line->a) || !SamePoint(s.B, line->b))
            return false;
    }
    return true;
}

} // namespace

std::string FieldCaption(int index) {
    // Index 16 with six fields per suspension: 16 / 6 + 1 = 3, 4 / 3 + 1 = 2 and 16 % 3 = 1, so
    // suspension 3, point 2, y.
    const int suspension = index / kFieldsPerSuspension + 1;
    const int point = index % kFieldsPerSuspension / 3 + 1;
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    return "Zavěšení č. " + std::to_string(suspension) + ", bod č. " + std::to_string(point) +
           ", " + kAxes[index % 3];
}

FieldAnalysis AnalyseFields(const FieldReading& reading) {
    FieldAnalysis out;
    if (reading.itemIndex < kFewestLines || reading.itemIndex > kSuspensionSlots) {
        out.failure = "Zvolte počet zavěšení (2 až 5).";
        return out;
    }
    out.count = reading.itemIndex;
    out.used = reading.used;
    // Missing marks count as used and surplus ones are dropped: {false} with four suspensions
    // becomes {false, true, true, true}.
    out.used.resize(std::size_t(out.count), true);

    // A sigma that fails has its own message and does not stop the analysis.
    const std::optional<double> sigma = StatedSigmaOrNone(reading.sigmaText, out.sigmaFailure);

    // Every line is read for the view; the first failing field of a used
    // line, in the window's order, stops the analysis.
    for (int i = 0; i < out.count; ++i) {
        std::string failure;
        out.lines.push_back(ReadLine(reading.fields, i, reading.style.separator, failure));
        // The message of a line left out is dropped here, and a later failure does not replace the
        // first.
        if (!out.lines.back() && out.used[std::size_t(i)] && out.failure.empty())
            out.failure = failure;
    }
    // Done before the return on failure, so the stale note appears even when no analysis can be
    // made.
    if (reading.last) {
        out.lastMatches = Matches(*reading.last, out);
        if (!out.lastMatches)
            out.staleNote = kStaleNote;
    }
    if (!out.failure.empty())
        return out;

    // The lines left out whose fields fail stand in as zeros; they are not analysed.
    std::vector<MeasuredLine> lines;
    // The placeholders keep each line at the index of its mark in out.used.
    for (const std::optional<MeasuredLine>& line : out.lines)
        lines.push_back(
            line.value_or(MeasuredLine{Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()}));
    try {
        out.analysed = AnalyseUsedLines(std::move(lines), out.used, sigma);
    } catch (const AnalysisError& e) {
        out.failure = e.what();
        return out;
    }
    // T belongs to the fields only while they match. It is set before PresentAnalysis, which
    // receives the analysis with T already in it.
    if (out.lastMatches) {
        const Point& T = reading.last->T;
        out.analysed->T = Eigen::Vector3d(T.x.value(), T.y.value(), T.z.value());
    }
    out.texts = PresentAnalysis(*out.analysed, reading.style);
    return out;
}

} // namespace cogcalc
