#include "cogcalc/cli/text_report.h"

#include <charconv>
#include <cmath>

namespace cogcalc {

namespace {

constexpr int kDigits = 6;

class Block {
  public:
    explicit Block(std::string_view separator) : separator_(separator) {}

    std::string Num(double x) const {
        char buffer[32];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, kDigits);
        std::string text;
        for (const char* p = buffer; p != result.ptr; ++p) {
            if (*p == '.')
                text += separator_;
            else
                text += *p;
        }
        return text;
    }

    std::string Vec(const Eigen::Vector3d& v, double scale = 1) const {
        return "(" + Num(scale * v[0]) + "; " + Num(scale * v[1]) + "; " + Num(scale * v[2]) + ")";
    }

    std::string Hw(const Eigen::Vector3d& u, double k) const { return Vec(u, k); }

  private:
    std::string separator_;
};

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string LinesWord(int n) {
    if (n == 1)
        return "přímka";
    if (n >= 2 && n <= 4)
        return "přímky";
    return "přímek";
}

void AppendAnalysis(std::string& out, const CliOutcome& o, const Block& b) {
    const LineAnalysis& a = *o.analysis;
    const int n = int(a.lines.size());
    out += "Analýza metodou nejmenších čtverců (" + std::to_string(n) + " " + LinesWord(n) + ")\n";
    out += "Střed c = " + b.Vec(a.centre) + "\n";
    out += "Nejistoty u = " + b.Vec(a.u) + "\n";
    out +=
        "s0 = " + b.Num(a.s0) + ", ν = " + std::to_string(a.dof) + ", k95 = " + b.Num(a.k95) + "\n";
    out += "Poloviční šířky 95 % (k95·u) = " + b.Hw(a.u, a.k95) + "\n";
    if (a.fromSigma) {
        const SigmaUncertainty& s = *a.fromSigma;
        out += "Ze zadané nejistoty sigma = " + b.Num(s.sigma) + ": u = " + b.Vec(s.u) +
               ", k95 = " + b.Num(s.k95) + ", poloviční šířky 95 % = " + b.Hw(s.u, s.k95) + "\n";
    }
    out += "Podmíněnost = " + b.Num(a.condition) + ", slabá osa = " + b.Vec(a.weakAxis) +
           ", DOP = " + b.Num(a.dop) + "\n";
    out += "Nejmenší úhel mezi přímkami = " + b.Num(a.minAngleDeg) + "°\n";
    if (o.seedCentreDistance)
        out += "Vzdálenost |T − c| = " + b.Num(*o.seedCentreDistance) + "\n";
    else if (o.failure)
        out += "Vzdálenost |T − c| nelze určit: výpočet těžiště selhal.\n";
    out += "\n";

    out += "Přímka   Reziduum   Posun bez přímky\n";
    for (int i = 0; i < n; ++i) {
        const LineFit& line = a.lines[std::size_t(i)];
        out += PadLeft(std::to_string(i + 1), 6) + PadLeft(b.Num(line.residual), 11) +
               PadLeft(line.looShift ? b.Num(*line.looShift) : "-", 19);
        if (line.outlier)
            out += "   odlehlá";
        out += "\n";
    }
    if (a.weakGeometry)
        out += "Varování: slabá geometrie (podmíněnost nad 100 nebo nejmenší úhel pod 10°), "
               "výsledek je citlivý na chyby měření.\n";
}

} // namespace

std::string TextReport(const CliOutcome& o, std::string_view decimalSeparator) {
    const Block b(decimalSeparator);
    std::string out;
    if (o.texts) {
        for (const std::string* text : {&o.texts->partialCentres, &o.texts->centre,
                                        &o.texts->partialDeviations, &o.texts->lineDeviations}) {
            out += *text;
            if (text->empty() || text->back() != '\n')
                out += '\n';
            out += '\n';
        }
    } else if (o.failure) {
        out += "Výpočet těžiště selhal: " + o.failure->message + "\n\n";
    }
    if (o.analysis)
        AppendAnalysis(out, o, b);
    else if (o.analysisFailure)
        out += "Analýza selhala: " + *o.analysisFailure + "\n";
    return out;
}

} // namespace cogcalc
