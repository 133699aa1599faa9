// The pages of a printed report, laid out without Qt: sections of
// paragraphs, tables, boxes and rows of figures placed on A4 pages in
// millimetres from the page's top left corner. The PDF writer measures the
// texts with its fonts (TextMeasure) and paints what this places.
//
// The rules a signed report needs:
//   - everything lies inside the margins (at least 15 mm on every side; the
//     footer too);
//   - a table that continues on a new page repeats its header row there;
//   - a section starts only in the upper 85 % of the text area, and its
//     heading keeps with its first line, row or figure row;
//   - a box and a row of figures are never split (a box longer than a page
//     is, line by line);
//   - every page has a footer: the document's footer text on the left,
//     "Strana n z m" on the right;
//   - the last page ends with the signature blocks side by side (who made
//     the report: "Vypracoval:", "Datum:", "Podpis:"; who approved it:
//     "Schválil:", "Datum:", "Podpis:"), kept together and with the end of
//     the last section: where they do not fit under it, its last piece goes
//     with them to the next page, so they never stand alone.
// A table column of numbers only (or "–") is set flush right, its header
// too; the first column, which names the rows, stays flush left.
// A cell, a paragraph line or a footer too wide for its room is wrapped at
// spaces, and a word wider than the room is broken between characters.
// An empty document still gives one page, with its title and signature.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cogcalc {

enum class TextStyle { Title, Heading, Body, BodyBold, Footer };

// Text sizes in millimetres, measured by whoever paints.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual double Width(std::string_view utf8, TextStyle style) const = 0;
    virtual double LineHeight(TextStyle style) const = 0;
};

// Lines separated by line feeds.
struct ReportParagraph {
    std::string text;
    TextStyle style = TextStyle::Body;
};

// header is empty for a table without one (a list of names and values).
struct ReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// A framed box of lines, kept on one page: the warnings.
struct ReportBox {
    std::vector<std::string> lines;
};

// Figures side by side, sharing the width, each with its caption under it;
// the numbers are the painter's to choose what each shows. aspect is height
// over width, and a figure taller than the text area is made smaller.
struct ReportFigureRow {
    std::vector<int> figures;
    std::vector<std::string> captions;
    double aspect = 1;
};

using ReportBlock = std::variant<ReportParagraph, ReportTable, ReportBox, ReportFigureRow>;

struct ReportSection {
    std::string heading; // empty: none, and no room kept for one
    std::vector<ReportBlock> blocks;
};

struct ReportDocument {
    std::string title;
    std::vector<ReportSection> sections;
    std::string footer; // the left of every page's footer
    // Blocks of labels, side by side, each label with a rule to write on.
    std::vector<std::vector<std::string>> signature = {{"Vypracoval:", "Datum:", "Podpis:"},
                                                       {"Schválil:", "Datum:", "Podpis:"}};
};

struct PageGeometry {
    double width = 210, height = 297;                        // A4
    double left = 20, right = 20, top = 20, textBottom = 30; // the text area's margins
    double footerBottom = 17;        // the footer's last line ends this far above the edge
    double sectionStartLimit = 0.85; // of the text area's height
};

struct PlacedText {
    double x = 0, y = 0, width = 0; // y: top of the line's box
    std::string text;
    TextStyle style = TextStyle::Body;
    bool alignRight = false; // within width
};

struct PlacedRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PlacedFrame {
    double x = 0, y = 0, width = 0, height = 0;
};

struct PlacedFigure {
    double x = 0, y = 0, width = 0, height = 0;
    int figure = 0;
};

struct ReportPage {
    std::vector<PlacedText> texts;
    std::vector<PlacedRule> rules;
    std::vector<PlacedFrame> frames;
    std::vector<PlacedFigure> figures;
};

std::vector<ReportPage> LayOutReport(const ReportDocument& document, const TextMeasure& measure,
                                     const PageGeometry& geometry = {});

// "Strana 2 z 3"
std::string PageNumberText(int page, int pages);

// The text cut into lines no wider than width: at spaces where it can,
// between characters (never inside one) where a word is wider. Keeps its
// line feeds; an empty text is one empty line.
std::vector<std::string> WrapText(std::string_view utf8, double width, TextStyle style,
                                  const TextMeasure& measure);

} // namespace cogcalc
