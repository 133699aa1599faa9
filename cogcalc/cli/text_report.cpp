/*
 * Lays a finished outcome out as plain text: the four result texts or the failure told in their
 * place, then the analysis or its failure. WriteTextReport gathers the text in one string and
 * passes it down to AppendAnalysis; AppendLineTable hands that string to the sink and empties it
 * whenever it reaches kPieceBytes, so it can come back shorter than it went in. What remains at
 * the end is the last piece. TextReport takes the same path with a sink that joins the pieces.
 */
#include "cogcalc/cli/text_report.h"

#include "cogcalc/view/analysis_presentation.h"

#include <algorithm>
#include <array>

namespace cogcalc {

namespace {

// Characters, not bytes: the texts are UTF-8.
std::size_t Width(const std::string& text) {
    // Every byte except a UTF-8 continuation byte (10xxxxxx) begins a character: "přímka" has 8
    // bytes and counts as 6.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// "name: value", a value of several lines under its first line.
std::string Named(const TextTable& rows) {
    std::string text;
    std::size_t indent = 0;
    for (const std::vector<std::string>& row : rows) {
        // An empty name marks a further line of the value above. Under "s0 [mm]: " it is indented
        // by 7 + 2 = 9 blanks.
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
    // Czech has three forms here: 1 přímka, 2 to 4 přímky, and přímek for 0 and from 5 on.
    if (n == 1)
        return "přímka";
    if (n >= 2 && n <= 4)
        return "přímky";
    return "přímek";
}

// The line table, right-aligned to the widest cell of each column: one pass
// for the widths, one for the text, so no table of cells is held.
void AppendLineTable(std::string& out, const AnalysedLines& analysed,
                     const std::vector<std::string>& header, const PresentationStyle& style,
                     const TextSink& sink) {
    // The cells in the order of header[1] onwards; column 0, the line number, is formatted apart.
    // Ten entries are filled, so the header may have at most eleven columns: a twelfth would reach
    // the null pointer.
    const auto cells = [](const LineTexts& row) {
        return std::array<const std::string*, 11>{
            &row.usedText, &row.residual,   &row.shift, &row.statistic, &row.p, &row.outlier,
            &row.weight,   &row.redundancy, &row.mdb,   &row.mdbEffect, nullptr};
    };
    std::vector<std::size_t> widths(header.size());
    std::transform(header.begin(), header.end(), widths.begin(), Width);
    ForEachLineRow(analysed, style, [&](const LineTexts& row) {
        widths[0] = std::max(widths[0], Width(std::to_string(row.number)));
        const auto c = cells(row);
        for (std::size_t k = 0; k + 1 < widths.size(); ++k)
            widths[k + 1] = std::max(widths[k + 1], Width(*c[k]));
    });
    const auto put = [&](std::size_t column, const std::string& text) {
        // The first pass measured these same texts, so the width is at least Width(text); a wider
        // text would make this unsigned difference wrap round.
        out += (column > 0 ? "  " : "") + std::string(widths[column] - Width(text), ' ') + text;
    };
    for (std::size_t k = 0; k < header.size(); ++k)
        put(k, header[k]);
    out += '\n';
    ForEachLineRow(analysed, style, [&](const LineTexts& row) {
        put(0, std::to_string(row.number));
        const auto c = cells(row);
        for (std::size_t k = 0; k + 1 < widths.size(); ++k)
            put(k + 1, *c[k]);
        out += '\n';
        // Tested after a whole row, so a piece ends with a complete row and may run somewhat over
        // kPieceBytes. The sink gets a view of out, hence the clearing only after the call.
        if (out.size() >= kPieceBytes) {
            sink(out);
            out.clear();
        }
    });
}

// Needs o.analysis to be set; it is dereferenced without a test.
void AppendAnalysis(std::string& out, const CliOutcome& o, const PresentationStyle& style,
                    const TextSink& sink) {
    // The command line analyses every line of the input: no marks.
    AnalysedLines analysed;
    analysed.analysis = *o.analysis;
    analysed.T = o.seedT;
    analysed.extent = o.extent;
    const std::size_t n = analysed.analysis.lines.size();
    const AnalysisPresentation presentation = PresentAnalysis(analysed, style, false);
    ReportAnalysis r = ReportAnalysisTexts(presentation);
    // Without T, say why when the window's computation failed.
    const std::string distance = PresentAnalysis(AnalysedLines{}, style, false).distance.caption;
    // The row is found by its caption, taken from the presentation of an empty AnalysedLines, so
    // the wording is not repeated here.
    for (std::vector<std::string>& row : r.result)
        if (row[0] == distance && !o.seedT && o.failure)
            row[1] = "nelze určit, výpočet těžiště selhal";

    out += "Analýza metodou nejmenších čtverců (" + std::to_string(n) + " " + LinesWord(n) + ")\n";
    out += Named(r.result);
    out += Named(r.sigma);
    out += '\n';
    // One table of every column: a terminal is wider than a page.
    AppendLineTable(out, analysed, presentation.lineHeader, style, sink);
    out += "\nUpozornění:\n";
    for (const std::string& warning : r.warnings)
        out += "  " + warning + "\n";
}

} // namespace

std::string TextReport(const CliOutcome& outcome, std::string_view decimalSeparator,
                       std::string_view unit) {
    std::string text;
    WriteTextReport(
        outcome, decimalSeparator, [&text](std::string_view piece) { text += piece; }, unit);
    return text;
}

void WriteTextReport(const CliOutcome& o, std::string_view decimalSeparator, const TextSink& sink,
                     std::string_view unit) {
    const PresentationStyle style{std::string(unit), std::string(decimalSeparator)};
    std::string out;
    if (o.texts) {
        for (const std::string* text : {&o.texts->partialCentres, &o.texts->centre,
                                        &o.texts->partialDeviations, &o.texts->lineDeviations}) {
            out += *text;
            // empty() comes first because back() needs a character. With or without its own final
            // line break, a text "a" ends up as "a", a line break and one empty line.
            if (text->empty() || text->back() != '\n')
                out += '\n';
            out += '\n';
        }
    } else if (o.failure) {
        out += "Výpočet těžiště selhal: " + o.failure->message + "\n\n";
    }
    if (o.analysis)
        AppendAnalysis(out, o, style, sink);
    else if (o.analysisFailure)
        out += "Analýza selhala: " + *o.analysisFailure + "\n";
    // Whatever the line table has not already handed on. An outcome with nothing to tell never
    // calls the sink.
    if (!out.empty())
        sink(out);
}

} // namespace cogcalc
