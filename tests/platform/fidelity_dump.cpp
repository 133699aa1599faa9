// Writes what the exact arithmetic gives for a fixed, seeded set of inputs:
// number texts both ways, the compute action's texts and failures, and the
// bytes of results logs. Built for each platform; the same inputs must give
// the same file, byte for byte, wherever it runs (tests/windows compares the
// Windows program under Wine with the Linux one).
//
//   fidelity_dump OUTPUT_FILE WORK_FOLDER
#include "cogcalc/core/compute_action.h"
#include "cogcalc/core/results_log.h"
#include "common/errors/exceptions.h"
#include "common/numbers/format_general.h"
#include "common/numbers/parse_decimal.h"
#include "common/numbers/round_thousandths.h"
#include "common/numbers/x87_precision.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <typeinfo>

namespace {

// Not std's distributions: their results may differ between libraries.
class Source {
  public:
    std::uint64_t Bits() { return engine_(); }
    // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    // A double of any sign and exponent, subnormals, zeros and the extremes
    // of the range included; no NaN or infinity.
    double AnyFinite() {
        for (;;) {
            const double d = std::bit_cast<double>(Bits());
            // NaN or an infinity minus itself is NaN, which equals nothing, so those patterns are
            // drawn again. A call may therefore use up several engine values.
            if (d - d == 0.0)
                return d;
        }
    }
    // A measurement-sized value: up to six digits and up to four decimals.
    double Coordinate() {
        // From -1000000 to 1000000. This draw and the next stand in separate statements because
        // the order of calls within one expression may differ between compilers.
        const double whole = static_cast<double>(Below(2000001)) - 1000000.0;
        // The divisor is a power of two from 1 to 8192, so the quotient is exact: 5 with a shift
        // of 2 gives 1.25.
        return whole / static_cast<double>(1 << Below(14));
    }

  private:
    // One sequence feeds every later draw, so adding or removing a draw changes all inputs after
    // it.
    std::mt19937_64 engine_{20261220};
};

std::string Hex(std::uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Shows the value bit for bit, so even 0 (all zeros) and -0 (8000000000000000) differ in the
// output.
std::string Bits(double d) {
    return Hex(std::bit_cast<std::uint64_t>(d));
}

// Names the type actually thrown, not std::exception. The spelling of that name is up to the
// compiler, so the builds compared must agree on it.
std::string Failure(const std::exception& e) {
    return std::string("failure ") + typeid(e).name() + ": " + e.what();
}

class Dump {
  public:
    // Binary keeps '\n' a single byte on Windows too, where text mode would write CR LF.
    explicit Dump(const std::string& path) : out_(path, std::ios::binary) {}
    void Line(const std::string& text) { out_ << text << '\n'; }
    bool Good() const { return out_.good(); }

  private:
    std::ofstream out_;
};

void NumberTexts(Dump& dump, Source& source) {
    const std::string texts[] = {"0",
                                 "-0",
                                 "1e308",
                                 "1,5",
                                 "1.5",
                                 "  2",
                                 "1e-400",
                                 "0x10",
                                 "12345678901234567890",
                                 "4.9406564584124654e-324",
                                 ""};
    for (const std::string& text : texts)
        for (const char* separator : {".", ","}) {
            try {
                // A throwing parse leaves before Line is called, so each pair of text and
                // separator gives one line, with either bits or a failure.
                dump.Line("parse [" + text + "] " + separator + " " +
                          Bits(common::ParseDecimal(text, separator)));
            } catch (const std::exception& e) {
                dump.Line("parse [" + text + "] " + separator + " " + Failure(e));
            }
        }
    for (int i = 0; i < 4000; ++i) {
        const double d = i % 2 == 0 ? source.AnyFinite() : source.Coordinate();
        const std::string text = common::FormatGeneral(d, ",");
        // The division is done in long double, so a quotient such as 1/3 can reach FormatGeneral
        // with more digits than a double holds.
        std::string line = Bits(d) + " " + text + " " +
                           common::FormatGeneral(static_cast<long double>(d) / 3.0L, ".");
        try {
            line += " " + Bits(common::ParseDecimal(text, ","));
        } catch (const std::exception& e) {
            line += " " + Failure(e);
        }
        // Has its own try, so a failed parse above still leaves the rounding result on the line.
        try {
            line += " " + Bits(common::RoundThousandths(d));
        } catch (const std::exception& e) {
            line += " " + Failure(e);
        }
        dump.Line(line);
    }
}

// Keeps the order of the calls in events and the last texts shown; the texts stay empty if the
// action fails before showing results.
class Recording : public cogcalc::ResultView {
  public:
    void ShowPartialResultsHeading() override { events += "heading "; }
    void ShowResults(const cogcalc::ResultTexts& shown) override {
        events += "results";
        texts = shown;
    }
    std::string events;
    cogcalc::ResultTexts texts;
};

void ComputeActions(Dump& dump, Source& source, const std::filesystem::path& work) {
    for (int i = 0; i < 600; ++i) {
        cogcalc::CoordinateTexts fields;
        const bool degenerate = i % 50 == 7; // two equal lines: det = 0
        // In a degenerate round fields 6 to 11 are zero and draw nothing from the source, so such
        // a round uses six coordinates fewer.
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k] = common::FormatGeneral(
                degenerate && k >= 6 && k < 12 ? 0.0 : source.Coordinate(), ".");
        // Overwrites values already drawn; with fields 6 to 11 zero as well, the first twelve
        // fields describe two identical lines.
        if (degenerate)
            for (std::size_t k = 0; k < 6; ++k)
                fields[k] = "0";
        // Rounds 3, 100, 197 and so on get one field that is no number, to record how the action
        // fails on it.
        if (i % 97 == 3)
            fields[static_cast<std::size_t>(source.Below(30))] = "x";
        const int itemIndex = source.Below(6);
        Recording view;
        std::string line = "compute " + std::to_string(i) + " " + std::to_string(itemIndex) + ": ";
        try {
            cogcalc::ComputeCentreOfGravity(fields, itemIndex, ".", view);
            line += view.events + "\n" + view.texts.partialCentres + "|" + view.texts.centre + "|" +
                    view.texts.partialDeviations + "|" + view.texts.lineDeviations;
            // Only a computation that succeeded gets here; a save that throws adds its failure to
            // the line already begun.
            if (i % 20 == 0) {
                const std::filesystem::path log = work / ("log" + std::to_string(i) + ".dat");
                // The captions are filled by position, centre first, unlike the line above, which
                // starts with the partial centres.
                const cogcalc::ResultCaptions captions{view.texts.centre, view.texts.partialCentres,
                                                       view.texts.partialDeviations,
                                                       view.texts.lineDeviations};
                cogcalc::SaveResultsLog({}, captions, log.string());
                std::ifstream in(log, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                line += "\nlog bytes";
                // Hex pads to 16 digits and substr(14) keeps the last two, so a CR becomes "0d"
                // and the log's own line ends cannot break up the dump.
                for (const char c : bytes)
                    line += " " + Hex(static_cast<unsigned char>(c)).substr(14);
            }
        } catch (const std::exception& e) {
            // The events recorded so far show how far the action got before it failed.
            line += view.events + " " + Failure(e);
        }
        dump.Line(line);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Comes before any arithmetic, so that all results below are computed under the same precision
    // setting.
    common::UseExtendedPrecision();
    if (argc != 3) {
        std::fputs("usage: fidelity_dump OUTPUT_FILE WORK_FOLDER\n", stderr);
        return 2;
    }
    // Opened before the current folder changes, so a relative OUTPUT_FILE is taken from where the
    // program was started; its folder must already exist.
    Dump dump(argv[1]);
    // Made absolute while the starting folder is still current; the log paths built from it then
    // stay valid after the change.
    const std::filesystem::path work = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work); // the log's work file goes here
    Source source;
    // Both parts draw from the same source, so swapping them would change the inputs of each.
    NumberTexts(dump, source);
    ComputeActions(dump, source, work);
    return dump.Good() ? 0 : 1;
}
