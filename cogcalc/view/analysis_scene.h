// What the 3-D view of the analysis window draws, in world coordinates: the
// suspension lines drawn well beyond their measured points, the common
// perpendicular and partial centre of each pair, T as the result label gives
// it, the least-squares centre c with its 95 % ellipsoid and weak axis, and
// the sphere that holds it all. No Qt.
//
// Each line is drawn over the stretch of it that faces the scene, widened on
// both sides by a quarter of the scene's radius: from the lowest to the
// highest foot of the scene's points on the line (its own A and B, T, c and
// the partial centres), so every line reaches past both its points and past
// the centre.
#pragma once

#include "cogcalc/analysis/line_analysis.h"
#include "cogcalc/core/measurement_snapshot.h"

#include <optional>
#include <vector>

namespace cogcalc {

struct SceneLine {
    int number = 0;   // suspension 1 to 5
    Vector3 a{}, b{}; // the measured points
    Vector3 from{}, to{};
    bool outlier = false;
};

struct ScenePair {
    int i = 0, j = 0;   // suspension numbers
    Vector3 pi{}, pj{}; // the common perpendicular: the point of each line nearest the other
    Vector3 centre{};   // the partial centre, midpoint of pi and pj
};

struct SceneEllipsoid {
    Vector3 centre{};
    Matrix3 shape{}; // k^2 C: the points x with (x - c)^T shape^-1 (x - c) <= 1
};

struct AnalysisScene {
    std::vector<SceneLine> lines;
    std::vector<ScenePair> pairs;
    Vector3 T{}; // rounded to thousandths, as the result label shows it
    std::optional<Vector3> c;
    std::optional<SceneEllipsoid> ellipsoid;      // from the scatter, k95
    std::optional<SceneEllipsoid> sigmaEllipsoid; // from the stated sigma
    Vector3 weakAxis{};                           // unit
    double weakHalfLength = 0;                    // of the weak axis drawn through c
    Vector3 middle{};                             // the sphere that holds the scene
    double radius = 1;
};

// The analysis input of a snapshot: its lines in suspension order.
std::vector<MeasuredLine> SnapshotLines(const MeasurementSnapshot& snapshot);

// The scene of a snapshot and, when it could be made, its analysis.
AnalysisScene BuildAnalysisScene(const MeasurementSnapshot& snapshot, const LineAnalysis* analysis);

} // namespace cogcalc
