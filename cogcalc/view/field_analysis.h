// The analysis window's whole work on what the measurement window's fields
// hold now, without Qt: reads the coordinate texts as typed for the count
// the selector shows, the σ text and which lines are used, analyses the used
// lines and makes every text the window shows. The window only reads its
// controls, calls AnalyseFields and writes the texts back.
//
//   the selector shows no count     "Zvolte počet zavěšení (2 až 5)."
//   a used line's field, no number  "Zavěšení č. 2, bod č. 1, y: „12.5“ není číslo"
//   ... beyond the double range     "Zavěšení č. 2, bod č. 1, y: „1E400“ je mimo rozsah čísel"
//   fewer than two used lines       "Analýza potřebuje alespoň dvě použité přímky."
//   a line, or the lines together   the analysis's message, the line by its number
//
// A field of a line left out is not read for the analysis; the line is then
// not drawn either. A σ that breaks its rule is told in sigmaFailure and the
// analysis is made without σ.
//
// The last computation of the measurement window (its snapshot) counts only
// while the fields hold the same count and the same stored coordinates: then
// T is given; otherwise the stale note says why it is not.
#pragma once

#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/measurement_snapshot.h"
#include "cogcalc/view/analysis_presentation.h"

#include <optional>
#include <string>
#include <vector>

namespace cogcalc {

struct FieldReading {
    CoordinateTexts fields;
    int itemIndex = -1; // the selector's index: 2 to 5 is the count
    std::string sigmaText;
    std::vector<bool> used; // one per line of the count; missing ones are used
    PresentationStyle style;
    const MeasurementSnapshot* last = nullptr; // the last computation, if any
};

struct FieldAnalysis {
    int count = 0;                                  // 0 when the selector shows no count
    std::vector<std::optional<MeasuredLine>> lines; // one per line of the count; empty where unread
    std::vector<bool> used;                         // one per line of the count
    std::optional<AnalysedLines> analysed;          // when the used lines could be analysed
    bool lastMatches = false; // T and the partial centres of `last` belong to these fields
    std::string failure;      // why there is no analysis
    std::string sigmaFailure; // the σ rule's message
    std::string staleNote;    // when `last` no longer matches the fields
    std::optional<AnalysisPresentation> texts; // with the analysis
};

// The window's caption of coordinate field i: "Zavěšení č. 2, bod č. 1, y".
std::string FieldCaption(int index);

FieldAnalysis AnalyseFields(const FieldReading& reading);

inline constexpr std::string_view kStaleNote =
    "Souřadnice se od posledního výpočtu změnily; T podle výsledku se nezobrazuje";

} // namespace cogcalc
