#include "cogcalc/cli/text_report.h"

#include "cogcalc/view/analysis_presentation.h"

#include <algorithm>

namespace cogcalc {

namespace {

// Characters, not bytes: the texts are UTF-8.
std::size_t Width(const std::string& text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Columns right-aligned to their widest cell, two spaces apart.
std::string Aligned(const TextTable& table) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : table) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    }
    std::string text;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c)
            text += (c > 0 ? "  " : "") + std::string(widths[c] - Width(row[c]), ' ') + row[c];
        text += '\n';
    }
    return text;
}

// "name: value", a value of several lines under its first line.
std::string Named(const TextTable& rows) {
    std::string text;
    std::size_t indent = 0;
    for (const std::vector<std::string>& row : rows) {
        if (!row[0].empty()) {
            text += row[0] + ": ";
            indent = Width(row[0]) + 2;
        } else {
            text += std::string(indent, ' ');
        }
        text += row[1] + "\n";
    }
    return text;
}

std::string LinesWord(std::size_t n) {
    if (n == 1)
        return "přímka";
    if (n >= 2 && n <= 4)
        return "přímky";
    return "přímek";
}

void AppendAnalysis(std::string& out, const CliOutcome& o, const PresentationStyle& style) {
    AnalysedLines analysed;
    analysed.analysis = *o.analysis;
    const std::size_t n = analysed.analysis.lines.size();
    // The command line analyses every line of the input.
    analysed.lines.assign(n, MeasuredLine{Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()});
    analysed.used.assign(n, true);
    for (std::size_t i = 0; i < n; ++i)
        analysed.usedNumbers.push_back(int(i) + 1);
    analysed.T = o.seedT;
    const ReportAnalysis r = ReportAnalysisTexts(PresentAnalysis(analysed, style));

    out += "Analýza metodou nejmenších čtverců (" + std::to_string(n) + " " + LinesWord(n) + ")\n";
    out += Named(r.result);
    if (!o.seedT && o.failure)
        out += "Vzdálenost |T − c| nelze určit: výpočet těžiště selhal.\n";
    out += Named(r.sigma);
    TextTable lines = r.lineRows;
    lines.insert(lines.begin(), r.lineHeader);
    out += "\n" + Aligned(lines) + "\nUpozornění:\n";
    for (const std::string& warning : r.warnings)
        out += "  " + warning + "\n";
}

} // namespace

std::string TextReport(const CliOutcome& o, std::string_view decimalSeparator,
                       std::string_view unit) {
    const PresentationStyle style{std::string(unit), std::string(decimalSeparator)};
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
        AppendAnalysis(out, o, style);
    else if (o.analysisFailure)
        out += "Analýza selhala: " + *o.analysisFailure + "\n";
    return out;
}

} // namespace cogcalc
