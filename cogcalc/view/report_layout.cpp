/*
 * Lays a report document out as pages of texts, rules, frames and figures at fixed positions in
 * mm, starting a new page where the room ends. LayOutReport drives one Flow through the title, the
 * sections in order, the signatures and last the footers, since these state the number of pages.
 * Flow keeps a cursor that runs down the last page; its Place overloads, one per kind of block,
 * first reserve room, then write and move the cursor on. Heights are computed beforehand with the
 * same WrapText and column widths as the writing uses, and the two must stay in step, or blocks
 * overrun the page.
 */
#include "cogcalc/view/report_layout.h"

#include "common/text/utf8.h"

#include <algorithm>
#include <numeric>

namespace cogcalc {
namespace {

constexpr double kTitleGap = 4;      // under the title, mm
constexpr double kSectionGap = 5;    // before a section
constexpr double kHeadingGap = 1.5;  // under a heading
constexpr double kBlockGap = 2.5;    // between the blocks of a section
constexpr double kCellGap = 4;       // between table columns
constexpr double kRowPad = 0.8;      // under every table row
constexpr double kBoxPad = 2.5;      // inside a box's frame
constexpr double kFigureGap = 6;     // between figures of a row
constexpr double kCaptionGap = 1;    // between a figure and its caption
constexpr double kSignatureGap = 10; // before the signature lines
constexpr double kSignatureStep = 10;
constexpr double kSignatureRule = 90; // where the signature rules end, from the left margin
// A longer footer is cut to this many lines, the last ending in "…".
constexpr int kFooterLines = 2;
constexpr std::size_t kKeptLines = 12; // a paragraph this short is not split

// Appends the pieces of a word wider than width, each as wide as fits.
void BreakWord(std::string_view word, double width, TextStyle style, const TextMeasure& measure,
               std::vector<std::string>& lines) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t next = i + 1;
        // Takes the continuation bytes along, so a multi-byte character is measured and moved
        // whole.
        while (next < word.size() && common::IsUtf8Continuation(word[next]))
            ++next;
        const std::string_view character = word.substr(i, next - i);
        // A character wider than width still gets a piece of its own: the test for an empty piece
        // keeps an empty line from being written before it.
        if (!piece.empty() && measure.Width(piece + std::string(character), style) > width) {
            lines.push_back(piece);
            piece.clear();
        }
        piece += character;
        i = next;
    }
    // Runs for an empty word too, so the caller can rely on at least one piece.
    lines.push_back(piece);
}

// Greedy wrapping at single spaces. Repeated spaces give empty words that are joined again, so "a
// b" keeps both spaces while it stays on one line. An empty line gives one empty entry.
void WrapLine(std::string_view line, double width, TextStyle style, const TextMeasure& measure,
              std::vector<std::string>& lines) {
    std::string current;
    // Tells "no word yet" from a first word that is empty, as in a line that begins with a space.
    bool any = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view word = line.substr(start, end - start);
        const std::string joined = any ? current + " " + std::string(word) : std::string(word);
        if (!any || measure.Width(joined, style) <= width) {
            current = joined;
        } else {
            lines.push_back(current);
            current = std::string(word);
        }
        any = true;
        // Only a word standing alone can be too wide here, as a joined line was measured first.
        // Its full pieces are finished lines; the last piece stays open, so that the next word may
        // follow it.
        if (measure.Width(current, style) > width) {
            std::vector<std::string> pieces;
            BreakWord(current, width, style, measure, pieces);
            lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
            current = pieces.back();
        }
        start = end + 1;
    }
    lines.push_back(current);
}

// A number as the tables write them ("-1,5E-7", "< 0,001"), or the dash of
// no number.
bool IsNumber(std::string_view cell) {
    if (cell == "–")
        return true;
    // A digit is required, so an empty cell or a lone "-" is no number. Any character outside the
    // list, such as a unit or "·", makes the cell text.
    bool digit = false;
    for (const char c : cell) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != ',' && c != 'E' && c != '<' && c != ' ')
            return false;
    }
    return digit;
}

// Columns of numbers only, in the body, are set flush right, header and all.
std::vector<bool> NumericColumns(const ReportTable& table, std::size_t columns) {
    // Without rows no column is numeric. A row too short to reach a column makes that column text;
    // the size test must come before row[c] is read.
    std::vector<bool> numeric(columns, !table.rows.empty());
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < columns; ++c)
            numeric[c] = numeric[c] && c < row.size() && IsNumber(row[c]);
    if (!numeric.empty())
        numeric[0] = false; // the names or numbers of the rows
    return numeric;
}

double Sum(const std::vector<double>& values) {
    // The initial 0.0 keeps the sum a double; an int 0 would cut off the fraction at each step.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The widest of the pieces between any of the separators.
double WidestPiece(std::string_view text, const char* separators, TextStyle style,
                   const TextMeasure& measure) {
    double widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        widest = std::max(widest, measure.Width(text.substr(start, end - start), style));
        start = end + 1;
    }
    return widest;
}

double WidestWord(std::string_view text, TextStyle style, const TextMeasure& measure) {
    // The narrowest a column can be without breaking inside a word.
    return WidestPiece(text, " \n", style, measure);
}

double Widest(std::string_view text, TextStyle style, const TextMeasure& measure) {
    // The width at which nothing wraps beyond the line breaks of the text itself.
    return WidestPiece(text, "\n", style, measure);
}

// Writes the blocks down the pages.
class Flow {
  public:
    // Both arguments are kept by reference and must outlive the Flow. The first page is there from
    // the start, so Page() has one to return and an empty document still gives a page with its
    // footer. bottom_ ends the text area; the footer is placed separately, from footerBottom.
    Flow(const TextMeasure& measure, const PageGeometry& g)
        : measure_(measure), g_(g), left_(g.left), width_(g.width - g.left - g.right), top_(g.top),
          bottom_(g.height - g.textBottom) {
        pages_.emplace_back();
        y_ = top_;
    }

    void Title(const std::string& title) {
        if (title.empty())
            return;
        for (const std::string& line : WrapText(title, width_, TextStyle::Title, measure_))
            Line(left_, width_, line, TextStyle::Title);
        y_ += kTitleGap;
    }

    void Section(const ReportSection& section) {
        if (y_ > top_)
            y_ += kSectionGap;
        const double heading = section.heading.empty() ? 0 : HeadingHeight(section.heading);
        // Counted together with the heading, so that a heading is not left alone at the foot of a
        // page.
        const double first = section.blocks.empty() ? 0 : FirstPieceHeight(section.blocks.front());
        // The limit is a fraction of the text area: with 0.75 and an area of 240 mm, a section
        // that would start more than 180 mm below the top goes to the next page even if its
        // beginning would fit.
        const bool lateStart = y_ > top_ + g_.sectionStartLimit * (bottom_ - top_);
        // At the top of a page a new one would give no more room, only a blank page. NewPage
        // resets y_, so the gap added above is dropped there.
        if (y_ > top_ && (lateStart || !Fits(heading + first)))
            NewPage();
        if (!section.heading.empty()) {
            for (const std::string& line :
                 WrapText(section.heading, width_, TextStyle::Heading, measure_))
                Line(left_, width_, line, TextStyle::Heading);
            y_ += kHeadingGap;
        }
        bool firstBlock = true;
        for (const ReportBlock& block : section.blocks) {
            // Lost when the block then moves to a new page, which starts at top_ without a gap.
            if (!firstBlock)
                y_ += kBlockGap;
            firstBlock = false;
            // Picks the Place overload for the block's type. A new type of block needs an overload
            // here and a branch in FirstPieceHeight, whose last line takes what remains for a
            // figure row and would throw.
            std::visit([this](const auto& b) { Place(b); }, block);
        }
    }

    void Signature(const std::vector<std::string>& labels) {
        if (labels.empty())
            return;
        const double lh = measure_.LineHeight(TextStyle::Body);
        // The signature lines stay together on one page. Two labels need 10 + 1·10 mm and one line
        // height.
        const double height = kSignatureGap + double(labels.size() - 1) * kSignatureStep + lh;
        if (!Fits(height))
            NewPage();
        else
            y_ += kSignatureGap;
        for (const std::string& label : labels) {
            const double labelWidth = measure_.Width(label, TextStyle::Body);
            Page().texts.push_back({left_, y_, labelWidth, label, TextStyle::Body, false});
            const double ruleY = y_ + lh * 0.8;
            // The rules start 2 mm after their labels, but end at the same x, whatever the labels'
            // lengths.
            Page().rules.push_back(
                {left_ + labelWidth + 2, ruleY, left_ + std::min(kSignatureRule, width_), ruleY});
            y_ += kSignatureStep;
        }
    }

    // Must come last: "Strana 1 z 3" needs the final count, and the pages are moved out, which
    // leaves the Flow without them.
    std::vector<ReportPage> Finish(const std::string& footer) {
        const double lh = measure_.LineHeight(TextStyle::Footer);
        const double pageBottom = g_.height - g_.footerBottom;
        const int count = int(pages_.size());
        for (int n = 0; n < count; ++n) {
            ReportPage& page = pages_[std::size_t(n)];
            const std::string number = PageNumberText(n + 1, count);
            const double numberWidth = measure_.Width(number, TextStyle::Footer);
            // Leaves 5 mm between the footer text and the page number, which share the last line.
            const double footerWidth = std::max(width_ - numberWidth - 5, 1.0);
            std::vector<std::string> lines =
                footer.empty() ? std::vector<std::string>{}
                               : WrapText(footer, footerWidth, TextStyle::Footer, measure_);
            if (lines.size() > std::size_t(kFooterLines)) {
                lines.resize(kFooterLines);
                Shorten(lines.back(), footerWidth);
            }
            const double lastLine = pageBottom - lh;
            // The footer grows upwards from its last line: with two lines the first stands one
            // line height above the number. The max keeps the unsigned size from wrapping below
            // zero when there is no footer text.
            double y = lastLine - lh * double(std::max<std::size_t>(lines.size(), 1) - 1);
            page.rules.push_back({left_, y - 1.5, left_ + width_, y - 1.5});
            for (const std::string& line : lines) {
                page.texts.push_back({left_, y, footerWidth, line, TextStyle::Footer, false});
                y += lh;
            }
            page.texts.push_back({left_ + width_ - numberWidth, lastLine, numberWidth, number,
                                  TextStyle::Footer, true});
        }
        return std::move(pages_);
    }

  private:
    ReportPage& Page() { return pages_.back(); }

    // Cut to end in "…" within width.
    void Shorten(std::string& line, double width) const {
        // Measured with the "…" included, and shortened by whole characters: last steps back to
        // the first byte of the final one. If nothing fits, "…" alone remains.
        while (!line.empty() && measure_.Width(line + "…", TextStyle::Footer) > width) {
            std::size_t last = line.size() - 1;
            while (last > 0 && common::IsUtf8Continuation(line[last]))
                --last;
            line.erase(last);
        }
        line += "…";
    }

    // The tolerance absorbs rounding, as the same heights are summed in different orders; without
    // it a block that exactly fills the page could be sent on to the next.
    bool Fits(double height) const { return y_ + height <= bottom_ + 1e-9; }

    void NewPage() {
        pages_.emplace_back();
        y_ = top_;
    }

    // Room for the next height, on a new page when this one has too little.
    void Ensure(double height) {
        // On a fresh page even something too tall is written where it is, since another page would
        // offer no more room.
        if (y_ > top_ && !Fits(height))
            NewPage();
    }

    // Reserves its own room, so a run of lines continues on the next page by itself.
    void Line(double x, double width, const std::string& text, TextStyle style,
              bool alignRight = false) {
        const double lh = measure_.LineHeight(style);
        Ensure(lh);
        Page().texts.push_back({x, y_, width, text, style, alignRight});
        y_ += lh;
    }

    // Must match what Section writes for a heading: the wrapped lines and the gap under them.
    double HeadingHeight(const std::string& heading) const {
        return double(WrapText(heading, width_, TextStyle::Heading, measure_).size()) *
                   measure_.LineHeight(TextStyle::Heading) +
               kHeadingGap;
    }

    // What must follow a heading on its page.
    double FirstPieceHeight(const ReportBlock& block) const {
        // Each branch asks for as much as the matching Place reserves first. If they differed, the
        // heading could stay behind while its block moves to the next page.
        if (const auto* p = std::get_if<ReportParagraph>(&block))
            return ParagraphKept(*p);
        if (const auto* t = std::get_if<ReportTable>(&block)) {
            const std::vector<double> widths = ColumnWidths(*t);
            double height = t->header.empty() ? 0 : RowHeight(t->header, widths, true);
            if (!t->rows.empty())
                height += RowHeight(t->rows.front(), widths, false);
            return height;
        }
        // A box longer than a page can ask for a full page at most.
        if (const auto* b = std::get_if<ReportBox>(&block))
            return std::min(BoxHeight(*b), bottom_ - top_);
        return FigureRowHeight(std::get<ReportFigureRow>(block));
    }

    // What of a paragraph must stay together: all of a short one, else a line.
    double ParagraphKept(const ReportParagraph& paragraph) const {
        // 12 lines are reserved as a whole; of 13 only the first is, and the rest breaks where the
        // page ends.
        const std::size_t lines =
            WrapText(paragraph.text, width_, paragraph.style, measure_).size();
        return double(lines <= kKeptLines ? lines : 1) * measure_.LineHeight(paragraph.style);
    }

    void Place(const ReportParagraph& paragraph) {
        Ensure(ParagraphKept(paragraph));
        for (const std::string& line : WrapText(paragraph.text, width_, paragraph.style, measure_))
            Line(left_, width_, line, paragraph.style);
    }

    // Natural widths where they fit; otherwise every column keeps its widest
    // word and the rest of the room goes to the columns that want more.
    std::vector<double> ColumnWidths(const ReportTable& table) const {
        // Rows may be shorter or longer than the header; the longest decides the number of
        // columns.
        std::size_t columns = table.header.size();
        for (const auto& row : table.rows)
            columns = std::max(columns, row.size());
        std::vector<double> natural(columns, 0), least(columns, 0);
        // A header may wrap between its words; a cell of the body keeps its
        // lines whole while the room allows, so "< 0,001" is never cut.
        auto take = [&](const std::vector<std::string>& row, TextStyle style, bool header) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                const double widest = Widest(row[c], style, measure_);
                natural[c] = std::max(natural[c], widest);
                least[c] =
                    std::max(least[c], header ? WidestWord(row[c], style, measure_) : widest);
            }
        };
        take(table.header, TextStyle::BodyBold, true);
        for (const auto& row : table.rows)
            take(row, TextStyle::Body, false);
        if (Sum(least) > width_ - kCellGap * double(columns > 0 ? columns - 1 : 0)) {
            std::fill(least.begin(), least.end(), 0.0); // too wide even so: words only
            for (const auto& row : table.rows)
                for (std::size_t c = 0; c < row.size(); ++c)
                    least[c] = std::max(least[c], WidestWord(row[c], TextStyle::Body, measure_));
            for (std::size_t c = 0; c < table.header.size(); ++c)
                least[c] =
                    std::max(least[c], WidestWord(table.header[c], TextStyle::BodyBold, measure_));
        }
        // n columns have n - 1 gaps; the test for zero columns keeps the unsigned subtraction from
        // wrapping.
        const double room = width_ - kCellGap * double(columns > 0 ? columns - 1 : 0);
        if (Sum(natural) <= room)
            return natural;
        std::vector<double> widths(columns);
        if (Sum(least) <= room) {
            // Greater than zero here, as the natural widths exceed the room and the least ones do
            // not. With room 100, natural 80 and 60, least 20 and 40, wanted is 80 and 40 is left
            // to share: 20 + 40·60/80 = 50 and 40 + 40·20/80 = 50.
            const double wanted = Sum(natural) - Sum(least);
            for (std::size_t c = 0; c < columns; ++c)
                widths[c] = least[c] + (room - Sum(least)) * (natural[c] - least[c]) / wanted;
        } else {
            // Not even the words fit, so all columns shrink in proportion and WrapText breaks
            // words: with room 100, least widths of 150 and 50 become 75 and 25.
            for (std::size_t c = 0; c < columns; ++c)
                widths[c] = room * least[c] / Sum(least);
        }
        return widths;
    }

    // Used both for measuring and for writing a row, so the two agree on its lines. widths must
    // have an entry for each cell, which holds for ColumnWidths of the same table.
    std::vector<std::vector<std::string>> Cells(const std::vector<std::string>& row,
                                                const std::vector<double>& widths,
                                                bool header) const {
        const TextStyle style = header ? TextStyle::BodyBold : TextStyle::Body;
        std::vector<std::vector<std::string>> cells;
        for (std::size_t c = 0; c < row.size(); ++c)
            cells.push_back(WrapText(row[c], std::max(widths[c], 1.0), style, measure_));
        return cells;
    }

    double RowHeight(const std::vector<std::string>& row, const std::vector<double>& widths,
                     bool header) const {
        // A row without cells still takes one line.
        std::size_t lines = 1;
        for (const auto& cell : Cells(row, widths, header))
            lines = std::max(lines, cell.size());
        return double(lines) * measure_.LineHeight(header ? TextStyle::BodyBold : TextStyle::Body) +
               kRowPad;
    }

    // Does not look for room itself: the caller must have reserved RowHeight. The cells of a row
    // share their top line, and the tallest moves the cursor.
    void Row(const std::vector<std::string>& row, const std::vector<double>& widths, bool header,
             const std::vector<bool>& numeric) {
        const TextStyle style = header ? TextStyle::BodyBold : TextStyle::Body;
        const double lh = measure_.LineHeight(style);
        double x = left_;
        std::size_t lines = 1;
        const auto cells = Cells(row, widths, header);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            for (std::size_t k = 0; k < cells[c].size(); ++k)
                Page().texts.push_back(
                    {x, y_ + double(k) * lh, widths[c], cells[c][k], style, numeric[c]});
            lines = std::max(lines, cells[c].size());
            x += widths[c] + kCellGap;
        }
        y_ += double(lines) * lh + kRowPad;
        // x has already passed the gap after the last cell, so the rule ends at that cell's right
        // edge, halfway into the padding under the header.
        if (header)
            Page().rules.push_back({left_, y_ - kRowPad / 2, x - kCellGap, y_ - kRowPad / 2});
    }

    void Place(const ReportTable& table) {
        const std::vector<double> widths = ColumnWidths(table);
        // Judged from the whole table, so a column keeps its alignment on every page it reaches.
        const std::vector<bool> numeric = NumericColumns(table, widths.size());
        const bool hasHeader = !table.header.empty();
        const double headerHeight = hasHeader ? RowHeight(table.header, widths, true) : 0;
        // Keeps the header from standing at the foot of a page without a row beneath it.
        Ensure(headerHeight + (table.rows.empty() ? 0 : RowHeight(table.rows[0], widths, false)));
        if (hasHeader)
            Row(table.header, widths, true, numeric);
        for (const auto& row : table.rows) {
            const double height = RowHeight(row, widths, false);
            // A row is not split between pages; it moves on whole.
            if (!Fits(height)) {
                NewPage();
                // The header is repeated on the new page, unless it would push the row over the
                // bottom; then the row goes without it.
                if (hasHeader && Fits(headerHeight + height))
                    Row(table.header, widths, true, numeric);
            }
            Row(row, widths, false, numeric);
        }
    }

    double BoxHeight(const ReportBox& box) const {
        double lines = 0;
        for (const std::string& line : box.lines)
            lines += double(WrapText(line, width_ - 2 * kBoxPad, TextStyle::Body, measure_).size());
        return lines * measure_.LineHeight(TextStyle::Body) + 2 * kBoxPad;
    }

    // Frames what was placed since from, on this page.
    void Frame(double from) {
        // A frame belongs to the page it starts on, so it must be closed before NewPage. Three
        // lines of 5 mm from 100 leave y_ at 117.5, and the frame is 20 high, the same as
        // BoxHeight.
        Page().frames.push_back({left_, from, width_, y_ + kBoxPad - from});
        y_ += kBoxPad;
    }

    void Place(const ReportBox& box) {
        // A box that fits on a page is moved there whole; a longer one starts at the top of a page
        // and is split below.
        Ensure(std::min(BoxHeight(box), bottom_ - top_));
        const double lh = measure_.LineHeight(TextStyle::Body);
        double from = y_;
        y_ += kBoxPad;
        for (const std::string& text : box.lines)
            for (const std::string& line :
                 WrapText(text, width_ - 2 * kBoxPad, TextStyle::Body, measure_)) {
                // Room for the bottom padding is asked for with each line, since any line may turn
                // out to be the last in its frame.
                if (!Fits(lh + kBoxPad)) { // a box longer than a page goes on framed
                    Frame(from);
                    NewPage();
                    from = y_;
                    y_ += kBoxPad;
                }
                Page().texts.push_back(
                    {left_ + kBoxPad, y_, width_ - 2 * kBoxPad, line, TextStyle::Body, false});
                y_ += lh;
            }
        Frame(from);
    }

    double FigureWidth(const ReportFigureRow& row) const {
        // Three figures in 180 mm get (180 - 2·6) / 3 = 56 mm each. The max avoids dividing by
        // zero in a row without figures.
        const double n = double(std::max<std::size_t>(row.figures.size(), 1));
        return (width_ - (n - 1) * kFigureGap) / n;
    }

    // The longest caption sets the height for the whole row. Captions wrap to the cell, not to the
    // figure, which may be narrower.
    std::size_t CaptionLines(const ReportFigureRow& row) const {
        std::size_t lines = 0;
        for (const std::string& caption : row.captions)
            lines = std::max(lines,
                             WrapText(caption, FigureWidth(row), TextStyle::Body, measure_).size());
        return lines;
    }

    double CaptionHeight(const ReportFigureRow& row) const {
        const std::size_t lines = CaptionLines(row);
        // Without captions the gap above them is left out too.
        return lines == 0 ? 0 : kCaptionGap + double(lines) * measure_.LineHeight(TextStyle::Body);
    }

    // The figure's width: its share of the row, less where it would be
    // taller than the text area.
    double FigureSide(const ReportFigureRow& row) const {
        // Height divided by width; a value that is not positive counts as square. With a text area
        // of 240 mm, captions of 6 and aspect 2, a cell of 180 gives min(180, 234/2) = 117, so the
        // figure is 234 high and the row just fits.
        const double aspect = row.aspect > 0 ? row.aspect : 1;
        return std::max(std::min(FigureWidth(row), (bottom_ - top_ - CaptionHeight(row)) / aspect),
                        1.0);
    }

    double FigureHeight(const ReportFigureRow& row) const {
        // Must fall back to the same aspect as FigureSide.
        return FigureSide(row) * (row.aspect > 0 ? row.aspect : 1);
    }

    double FigureRowHeight(const ReportFigureRow& row) const {
        return FigureHeight(row) + CaptionHeight(row);
    }

    void Place(const ReportFigureRow& row) {
        Ensure(FigureRowHeight(row));
        const double cell = FigureWidth(row);
        const double side = FigureSide(row), height = FigureHeight(row);
        const double lh = measure_.LineHeight(TextStyle::Body);
        for (std::size_t i = 0; i < row.figures.size(); ++i) {
            const double x = left_ + double(i) * (cell + kFigureGap);
            // A figure narrowed to fit the page is centred in its cell; the caption keeps the
            // cell's left edge and full width.
            Page().figures.push_back({x + (cell - side) / 2, y_, side, height, row.figures[i]});
            // There may be fewer captions than figures.
            if (i < row.captions.size()) {
                double y = y_ + height + kCaptionGap;
                for (const std::string& line :
                     WrapText(row.captions[i], cell, TextStyle::Body, measure_)) {
                    Page().texts.push_back({x, y, cell, line, TextStyle::Body, false});
                    y += lh;
                }
            }
        }
        y_ += FigureRowHeight(row);
    }

    const TextMeasure& measure_;
    const PageGeometry& g_;
    double left_, width_, top_, bottom_;
    // Where the next thing goes on the last page, growing downwards. y_ > top_ is also the test
    // for whether the page already holds something.
    double y_ = 0;
    std::vector<ReportPage> pages_;
};

} // namespace

// A line break in the text is kept, and each part is wrapped by itself. The result has at least
// one line: "" gives one empty line, and a final "\n" adds an empty one, which takes up height
// like any other.
std::vector<std::string> WrapText(std::string_view utf8, double width, TextStyle style,
                                  const TextMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos)
            end = utf8.size();
        WrapLine(utf8.substr(start, end - start), width, style, measure, lines);
        start = end + 1;
    }
    return lines;
}

std::string PageNumberText(int page, int pages) {
    return "Strana " + std::to_string(page) + " z " + std::to_string(pages);
}

std::vector<ReportPage> LayOutReport(const ReportDocument& document, const TextMeasure& measure,
                                     const PageGeometry& geometry) {
    Flow flow(measure, geometry);
    flow.Title(document.title);
    for (const ReportSection& section : document.sections)
        flow.Section(section);
    flow.Signature(document.signature);
    return flow.Finish(document.footer);
}

} // namespace cogcalc
