/*
 * Writes an outcome as one JSON object, handing the text to a sink piece by piece. The writing
 * helpers each produce one complete value, so a caller writes a key and then calls just one of
 * them; a key without a value would break the document. A missing result is written as null under
 * a key that is still there, except for the results from a given sigma, whose keys are left out
 * together. The lambdas hold the writer by reference, which works because they run within the call
 * they are passed to.
 */
#include "cogcalc/cli/json_report.h"

#include "cogcalc/analysis/reliability.h"
#include "cogcalc/cli/json_writer.h"
#include "cogcalc/view/analysis_presentation.h"

#include <cmath>

namespace cogcalc {

namespace {

// A component that is not finite becomes null in its place, so the array keeps its three elements.
void Vector(JsonWriter& w, const Eigen::Vector3d& v) {
    w.BeginArray();
    for (double x : v)
        w.Number(x);
    w.EndArray();
}

// Row by row.
void Matrix(JsonWriter& w, const Eigen::Matrix3d& m) {
    w.BeginArray();
    // Vector takes a column, hence the transpose of the row.
    for (int r = 0; r < 3; ++r)
        Vector(w, m.row(r).transpose());
    w.EndArray();
}

// An absent value is written as null, a present one by `write`.
template <typename T, typename Write>
void OrNull(JsonWriter& w, const std::optional<T>& x, Write write) {
    // The callback must write exactly one value, as Null does in the other branch, or the commas
    // and keys after it go wrong.
    if (x)
        write(*x);
    else
        w.Null();
}

void OptionalNumber(JsonWriter& w, const std::optional<double>& x) {
    OrNull(w, x, [&w](double value) { w.Number(value); });
}

// Gives an infinite value or a NaN the same form as an absent one, so that OptionalNumber writes
// null for both.
std::optional<double> Present(double x) {
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

void Texts(JsonWriter& w, const ResultTexts& texts) {
    w.BeginObject();
    w.Key("partialCentres");
    w.String(texts.partialCentres);
    w.Key("centre");
    w.String(texts.centre);
    w.Key("partialDeviations");
    w.String(texts.partialDeviations);
    w.Key("lineDeviations");
    w.String(texts.lineDeviations);
    w.EndObject();
}

// A value that the scatter of the lines determines, null where they show
// none (two flat lines).
template <typename Write> void FromScatter(JsonWriter& w, const LineAnalysis& a, Write write) {
    // The callback runs only when the scatter is known, so otherwise the fields are not read and
    // no axes are computed from them.
    if (a.scatterKnown)
        write();
    else
        w.Null();
}

// Longest first: [{"length", "direction": [3]}].
void Axes(JsonWriter& w, const Eigen::Matrix3d& covariance, double k) {
    w.BeginArray();
    // The order is the one SemiAxes returns; nothing is sorted here. The factor k must belong to
    // the same covariance: k95 goes with the scatter's, and the k95 of fromSigma with the one from
    // sigma.
    for (const SemiAxis& axis : SemiAxes(covariance, k)) {
        w.BeginObject();
        w.Key("length");
        w.Number(axis.length);
        w.Key("direction");
        Vector(w, axis.direction);
        w.EndObject();
    }
    w.EndArray();
}

// The distance is passed in because it belongs to the outcome and not to the analysis, though it
// is reported among the keys of the analysis.
void Analysis(JsonWriter& w, const LineAnalysis& a, const std::optional<double>& seedDistance) {
    w.BeginObject();
    w.Key("centre");
    Vector(w, a.centre);
    w.Key("model");
    w.BeginObject();
    w.Key("weights");
    w.String("points");
    w.Key("planar");
    w.Bool(a.planar);
    w.EndObject();
    w.Key("dof");
    w.Integer(a.dof);
    w.Key("tests");
    w.BeginObject();
    w.Key("alpha");
    w.Number(kTestAlpha);
    w.Key("outlierDistribution");
    w.BeginArray();
    // A reader tells these two numbers apart by position alone: dimensions first, then degrees of
    // freedom.
    w.Integer(a.outlierDimensions);
    w.Integer(a.outlierDof);
    w.EndArray();
    w.Key("mdbPower");
    w.Number(kMdbPower);
    w.Key("lambda0");
    OptionalNumber(w, a.lambda0);
    w.EndObject();
    // The seven values from here to semiAxes depend on the scatter. Their keys are written in
    // either case, so two flat lines give seven nulls and not seven missing keys.
    w.Key("s0");
    FromScatter(w, a, [&] { w.Number(a.s0); });
    w.Key("covariance");
    FromScatter(w, a, [&] { Matrix(w, a.covariance); });
    w.Key("u");
    FromScatter(w, a, [&] { Vector(w, a.u); });
    w.Key("k95");
    FromScatter(w, a, [&] { w.Number(a.k95); });
    w.Key("kCoordinate");
    FromScatter(w, a, [&] { w.Number(a.kCoordinate); });
    w.Key("expandedU");
    FromScatter(w, a, [&] { Vector(w, a.expandedU); });
    w.Key("semiAxes");
    FromScatter(w, a, [&] { Axes(w, a.covariance, a.k95); });
    w.Key("condition");
    w.Number(a.condition);
    w.Key("weakAxis");
    Vector(w, a.weakAxis);
    w.Key("dop");
    w.Number(a.dop);
    w.Key("minAngleDeg");
    w.Number(a.minAngleDeg);
    w.Key("weakGeometry");
    w.Bool(a.weakGeometry);
    w.Key("seedCentreDistance");
    OptionalNumber(w, seedDistance);
    w.Key("lines");
    w.BeginArray();
    // The entries carry no number of their own; only their order tells which line each one
    // describes.
    for (const LineFit& line : a.lines) {
        w.BeginObject();
        w.Key("residual");
        w.Number(line.residual);
        w.Key("looShift");
        OptionalNumber(w, line.looShift);
        w.Key("outlierStatistic");
        OptionalNumber(w, line.outlierStatistic);
        w.Key("outlierP");
        OptionalNumber(w, line.outlierP);
        w.Key("outlier");
        w.Bool(line.outlier);
        w.Key("weight");
        w.Number(line.weight);
        w.Key("redundancy");
        w.Number(line.redundancy);
        w.Key("mdb");
        OptionalNumber(w, Present(line.mdb));
        w.Key("mdbEffect");
        OptionalNumber(w, Present(line.mdbEffect));
        w.EndObject();
    }
    w.EndArray();
    // Unlike the scatter values above, these keys are absent, not null, when there is no result
    // from sigma. The variance test within them is optional in its turn and does get a null.
    if (a.fromSigma) {
        w.Key("sigma");
        w.Number(a.fromSigma->sigma);
        w.Key("covarianceFromSigma");
        Matrix(w, a.fromSigma->covariance);
        w.Key("uFromSigma");
        Vector(w, a.fromSigma->u);
        w.Key("k95FromSigma");
        w.Number(a.fromSigma->k95);
        w.Key("kCoordinateFromSigma");
        w.Number(a.fromSigma->kCoordinate);
        w.Key("expandedUFromSigma");
        Vector(w, a.fromSigma->expandedU);
        w.Key("semiAxesFromSigma");
        Axes(w, a.fromSigma->covariance, a.fromSigma->k95);
        w.Key("varianceTest");
        OrNull(w, a.fromSigma->varianceTest, [&w](const VarianceTest& test) {
            w.BeginObject();
            w.Key("statistic");
            w.Number(test.statistic);
            w.Key("p");
            w.Number(test.p);
            w.Key("consistent");
            w.Bool(test.consistent);
            w.Key("direction");
            // Only Larger is tested for; any other direction is written as smaller.
            w.String(test.direction == VarianceDirection::Larger ? "larger" : "smaller");
            w.EndObject();
        });
    }
    w.EndObject();
}

} // namespace

std::string JsonReport(const CliOutcome& outcome) {
    std::string text;
    WriteJsonReport(outcome, [&text](std::string_view piece) { text += piece; });
    return text;
}

void WriteJsonReport(const CliOutcome& o, const TextSink& sink) {
    JsonWriter w(sink);
    w.BeginObject();
    w.Key("count");
    w.Integer(o.count);
    w.Key("texts");
    OrNull(w, o.texts, [&w](const ResultTexts& texts) { Texts(w, texts); });
    w.Key("failure");
    OrNull(w, o.failure, [&w](const auto& failure) {
        w.BeginObject();
        w.Key("class");
        w.String(failure.className);
        w.Key("message");
        w.String(failure.message);
        w.EndObject();
    });
    w.Key("analysis");
    OrNull(w, o.analysis, [&](const LineAnalysis& a) { Analysis(w, a, o.seedCentreDistance); });
    w.Key("analysisFailure");
    OrNull(w, o.analysisFailure, [&w](const std::string& text) { w.String(text); });
    w.EndObject();
    // The writer may still hold text, since it hands a piece on only when a bracket closes with
    // enough gathered. Finish must therefore come before the line feed, which goes straight to the
    // sink and would otherwise land ahead of the document's end.
    w.Finish();
    sink("\n");
}

} // namespace cogcalc
