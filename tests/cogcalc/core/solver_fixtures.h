// Inputs and a recording view shared by the solver tests.
#pragma once

#include "cogcalc/core/compute_action.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace cogcalc::testing {

// The thirty coordinate texts with the given texts from Edit1 on; the rest
// hold text that is no number, so reading one of them fails.
inline CoordinateTexts Fields(std::initializer_list<const char*> texts) {
    CoordinateTexts fields;
    fields.fill("not read");
    std::size_t i = 0;
    for (const char* text : texts)
        fields[i++] = text;
    return fields;
}

// The window's initial texts: "Edit1", "Edit2", "Edit3" by column.
inline CoordinateTexts InitialFields() {
    CoordinateTexts fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = "Edit" + std::to_string(i % 3 + 1);
    return fields;
}

// Count 2: lines 1 (0,0,0)-(0,0,1) and 2 (0,4,0)-(1,4,0), meeting nowhere;
// T = (0,2,0).
inline CoordinateTexts TwoSuspensions() {
    return Fields({"0", "0", "0", "0", "0", "1", "0", "4", "0", "1", "4", "0"});
}

// Count 3: lines 1 (0,0,0)-(0,0,1), 2 (0,2,0)-(1,2,0), 3 (0,0,4)-(0,1,4);
// T = (0,1,2).
inline CoordinateTexts ThreeSuspensions() {
    return Fields(
        {"0", "0", "0", "0", "0", "1", "0", "2", "0", "1", "2", "0", "0", "0", "4", "0", "1", "4"});
}

inline SuspensionLine Line(Point A, Point B) {
    return {A, B};
}

// Everything the compute action told the window, in order.
class RecordingView : public ResultView {
  public:
    void ShowPartialResultsHeading() override { events.push_back("heading"); }
    void ShowResults(const ResultTexts& shown) override {
        events.push_back("results");
        texts = shown;
    }

    std::vector<std::string> events;
    ResultTexts texts;
};

} // namespace cogcalc::testing
