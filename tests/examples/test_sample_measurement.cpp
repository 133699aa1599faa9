// The sample measurement of examples/: a homogeneous block 400 x 300 x 200 mm
// with a corner at the origin, hung from five points of its surface, so every
// plumb line runs through its centre (200, 150, 100). Loaded and computed as
// the window does it, the file gives that centre, for every count of
// suspensions and with either decimal separator; the table for the command
// line holds the same ten points.
#include "cogcalc/core/compute_action.h"
#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/coordinate_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFolder = MECHCALC_EXAMPLES_FOLDER;

class Window : public cogcalc::CoordinateForm, public cogcalc::ResultView {
  public:
    explicit Window(int index) : index_(index) { fields.fill("unloaded"); }
    int SelectorIndex() const override { return index_; }
    void SetCoordinateText(int field, const std::string& utf8) override {
        fields.at(static_cast<std::size_t>(field)) = utf8;
    }
    void ShowPartialResultsHeading() override {}
    void ShowResults(const cogcalc::ResultTexts& shown) override { texts = shown; }

    cogcalc::CoordinateTexts fields;
    cogcalc::ResultTexts texts;

  private:
    int index_;
};

// The fields of one suspension count, loaded and computed.
cogcalc::ResultTexts LoadAndCompute(int count, std::string_view separator) {
    Window window(count);
    cogcalc::ReadCoordinateFile(kFolder + "/vstup.dat", window);
    cogcalc::ComputeCentreOfGravity(window.fields, count, separator, window);
    return window.texts;
}

struct Case {
    const char* name;
    int count;
    const char* separator;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SampleMeasurement : public ::testing::TestWithParam<Case> {};

TEST_P(SampleMeasurement, GivesTheBlocksCentreAndLinesThatAllMeetThere) {
    const Case c = GetParam();
    const cogcalc::ResultTexts texts = LoadAndCompute(c.count, c.separator);

    EXPECT_EQ(texts.centre, "T = (200; 150; 100)");
    std::string partialCentres, partialDeviations;
    for (int j = 2; j <= c.count; ++j)
        for (int i = 1; i < j; ++i) {
            const std::string pair = std::to_string(i) + ":" + std::to_string(j);
            partialCentres += "T(" + pair + ") = (200; 150; 100)\n";
            partialDeviations += "Odchylka teziste " + pair + " =  0\n";
        }
    EXPECT_EQ(texts.partialCentres, partialCentres);
    EXPECT_EQ(texts.partialDeviations, partialDeviations);
    std::string lineDeviations;
    for (int k = 1; k <= c.count; ++k)
        lineDeviations += "Odchylka primky " + std::to_string(k) + ": 0\n";
    EXPECT_EQ(texts.lineDeviations, lineDeviations + "\n\nPrumer: 0");
}

INSTANTIATE_TEST_SUITE_P(Counts, SampleMeasurement,
                         ::testing::Values(Case{"five_point", 5, "."}, Case{"five_comma", 5, ","},
                                           Case{"four", 4, "."}, Case{"three", 3, "."},
                                           Case{"two", 2, ","}),
                         [](const auto& info) { return std::string(info.param.name); });

// The numbers of the table's data lines: comments and the header left out.
std::vector<std::string> TableValues() {
    std::ifstream in(kFolder + "/zaveseni.txt");
    std::vector<std::string> values;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream words(line);
        for (std::string word; words >> word;)
            values.push_back(word);
    }
    return values;
}

TEST(SampleTable, HoldsTheTenPointsOfTheCoordinateFile) {
    Window window(5);
    cogcalc::ReadCoordinateFile(kFolder + "/vstup.dat", window);
    const std::vector<std::string> fileValues(window.fields.begin(), window.fields.end());
    EXPECT_EQ(TableValues(), fileValues);
}

} // namespace
