// What the 3-D view of the analysis window draws, in world coordinates: the
// suspension lines drawn well beyond their measured points (used or left
// out), the common perpendicular and partial centre of each pair and T as
// the result label gives it (only while the fields are those of the
// computation), the least-squares centre c with its 95 % ellipsoid and weak
// axis, and the sphere that holds it all. No Qt.
//
// Each line is drawn over the stretch of it that faces the scene, widened on
// both sides by a quarter of the scene's radius: from the lowest to the
// highest foot of the scene's points on the line (its own A and B, T, c and
// the partial centres), so every line reaches past both its points and past
// the centre. The sphere holds every drawn stretch, point, marker and the
// weak axis, so a view that fits the sphere shows all of them.
//
// The ellipsoids are tiny beside the lines in a real measurement; the view
// draws them magnified by `magnification` (view_scale.h: a round factor
// that makes the largest semi-axis about an eighth of the radius, 1 where it
// is that large already). The shapes here are not magnified.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/measurement_snapshot.h"

#include <Eigen/Core>

#include <optional>
#include <span>
#include <vector>

namespace cogcalc {

struct SceneLine {
    int number = 0;                              // suspension 1 to 5
    Eigen::Vector3d a = Eigen::Vector3d::Zero(); // the measured points
    Eigen::Vector3d b = Eigen::Vector3d::Zero();
    Eigen::Vector3d from = Eigen::Vector3d::Zero(); // the drawn stretch
    Eigen::Vector3d to = Eigen::Vector3d::Zero();
    bool used = true; // in the analysis
    bool outlier = false;
};

struct ScenePair {
    int i = 0, j = 0; // suspension numbers
    // The common perpendicular: the point of each line nearest the other.
    Eigen::Vector3d pi = Eigen::Vector3d::Zero();
    Eigen::Vector3d pj = Eigen::Vector3d::Zero();
    Eigen::Vector3d centre = Eigen::Vector3d::Zero(); // the partial centre, midpoint of pi and pj
};

struct SceneEllipsoid {
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    // k^2 C: the points x with (x - c)^T shape^-1 (x - c) <= 1
    Eigen::Matrix3d shape = Eigen::Matrix3d::Zero();
};

struct AnalysisScene {
    std::vector<SceneLine> lines;
    std::vector<ScenePair> pairs;
    // Rounded to thousandths, as the result label shows it; empty when the
    // fields are no longer those of the computation.
    std::optional<Eigen::Vector3d> T;
    std::optional<Eigen::Vector3d> c;
    std::optional<SceneEllipsoid> ellipsoid;            // from the scatter, k95
    std::optional<SceneEllipsoid> sigmaEllipsoid;       // from the stated sigma
    Eigen::Vector3d weakAxis = Eigen::Vector3d::Zero(); // unit
    double weakHalfLength = 0;                          // of the weak axis drawn through c
    Eigen::Vector3d middle = Eigen::Vector3d::Zero();   // the sphere that holds the scene
    double radius = 1;
    double magnification = 1; // of the ellipsoids as drawn
};

// A line the fields give, with its suspension number and its mark.
struct NumberedLine {
    int number = 0; // 1 to 5
    MeasuredLine line;
    bool used = true;
};

// The analysis input of a snapshot: its lines in suspension order.
std::vector<MeasuredLine> SnapshotLines(const MeasurementSnapshot& snapshot);

// The scene of the lines that the fields give, the analysis of the used ones
// in the same order (null when it could not be made) and the computation the
// fields still hold (null when they changed since: no T, no pairs).
AnalysisScene BuildAnalysisScene(std::span<const NumberedLine> lines, const LineAnalysis* analysis,
                                 const MeasurementSnapshot* computed);

// The scene of a snapshot, all its lines used, and its analysis.
AnalysisScene BuildAnalysisScene(const MeasurementSnapshot& snapshot, const LineAnalysis* analysis);

} // namespace cogcalc
