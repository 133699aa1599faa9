// The compute action on any thirty field texts.
//
// Input: byte 0 picks the selector index (-1 to 5), byte 1 the separator
// ("." or ","); the rest, split at LF, gives the fields in order (missing
// ones are empty).
// Properties:
//   - only EConvertError, EZeroDivide, EOverflow and EInvalidOp escape;
//     EConvertError quotes one of the fields exactly;
//   - the view is told in order: the heading at most once, then the results
//     at most once, and the results only on success;
//   - on success the snapshot holds the texts shown, which contain no CR;
//   - nothing carries over: the two-suspension example computed after every
//     input gives the same texts as before the first.
#include "cogcalc/core/compute_action.h"
#include "common/errors/exceptions.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

class RecordingView : public cogcalc::ResultView {
  public:
    void ShowPartialResultsHeading() override {
        FUZZ_CHECK(headings == 0 && !shown);
        ++headings;
    }
    void ShowResults(const cogcalc::ResultTexts& texts) override {
        FUZZ_CHECK(headings == 1 && !shown);
        shown = true;
        last = texts;
    }
    int headings = 0;
    bool shown = false;
    cogcalc::ResultTexts last;
};

bool SameTexts(const cogcalc::ResultTexts& a, const cogcalc::ResultTexts& b) {
    return a.partialCentres == b.partialCentres && a.centre == b.centre &&
           a.partialDeviations == b.partialDeviations && a.lineDeviations == b.lineDeviations;
}

cogcalc::ResultTexts Example() {
    cogcalc::CoordinateTexts fields{};
    const char* values[] = {"0", "0", "0", "0", "0", "1", "1", "2", "0", "0", "2", "0"};
    for (std::size_t i = 0; i < 12; ++i)
        fields[i] = values[i];
    RecordingView view;
    return cogcalc::ComputeCentreOfGravity(fields, 2, ".", view).texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cogcalc::ResultTexts kExample = Example();
    if (size < 2)
        return 0;
    const int index = data[0] % 7 - 1;
    const std::string_view separator = (data[1] & 1) != 0 ? "," : ".";
    cogcalc::CoordinateTexts fields{};
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    for (std::size_t i = 0; i < fields.size() && !rest.empty(); ++i) {
        const std::size_t lf = rest.find('\n');
        fields[i] = std::string(rest.substr(0, lf));
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    }

    RecordingView view;
    try {
        const cogcalc::MeasurementSnapshot snapshot =
            cogcalc::ComputeCentreOfGravity(fields, index, separator, view);
        FUZZ_CHECK(view.shown && SameTexts(snapshot.texts, view.last));
        for (const std::string* text : {&view.last.partialCentres, &view.last.centre,
                                        &view.last.partialDeviations, &view.last.lineDeviations})
            FUZZ_CHECK(text->find('\r') == std::string::npos);
        FUZZ_CHECK(snapshot.count >= 2 && snapshot.count <= 5 && snapshot.count == index);
    } catch (const common::EConvertError& failure) {
        FUZZ_CHECK(!view.shown);
        bool quotesAField = false;
        for (const std::string& field : fields)
            quotesAField =
                quotesAField || failure.message() == common::EConvertError(field).message();
        FUZZ_CHECK(quotesAField, "%s", failure.message().c_str());
    } catch (const common::EMathError& failure) {
        FUZZ_CHECK(!view.shown, "%s", failure.message().c_str());
    }
    FUZZ_CHECK(SameTexts(Example(), kExample));
    return 0;
}
