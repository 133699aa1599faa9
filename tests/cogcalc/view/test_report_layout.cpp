// The report's pages with a measure of fixed widths: every character 2 mm
// wide, so a test can say where a text must go.
#include "cogcalc/view/report_layout.h"

#include "common/text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cogcalc {
namespace {

// Width counts characters, not bytes: "řádek" takes 7 bytes in UTF-8 but 5 characters, so it is 10
// mm wide. Whole-number sizes let the tests work out lines and columns by hand.
class FixedMeasure : public TextMeasure {
  public:
    double Width(std::string_view utf8, TextStyle) const override {
        return 2.0 * double(common::Utf8Length(utf8));
    }
    double LineHeight(TextStyle style) const override {
        switch (style) {
        case TextStyle::Title:
            return 8;
        case TextStyle::Heading:
            return 6;
        case TextStyle::Footer:
            return 4;
        default:
            // Body and BodyBold both land here, and the line counts in the tests rest on this 5
            // mm: 49 lines take 245 mm of the 247 mm high text area.
            return 5;
        }
    }
};

const FixedMeasure kMeasure;
// Tests that pass no geometry to LayOutReport still compare against this one, so its defaults and
// the layout's must agree. The expected numbers assume a top margin of 20 mm and a text area of
// 170 by 247 mm.
const PageGeometry kA4;

std::string Lines(int count, const std::string& stem = "řádek") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\n" : "") + stem + " " + std::to_string(i + 1);
    return text;
}

// The first cell names the row from 1, so a test can look a row up by number. The other two cells
// are alike in every row, and a search for them gives the first one placed.
ReportTable Numbered(int rows) {
    ReportTable table;
    table.header = {"Zavěšení", "Bod", "x [mm]"};
    for (int r = 0; r < rows; ++r)
        table.rows.push_back({std::to_string(r + 1), "1", "12,5"});
    return table;
}

// Compares the whole of one placed text, so a text wrapped into several lines is not found by its
// full wording. The result points into page.texts, so the page must outlive it; null means no
// match.
const PlacedText* Find(const ReportPage& page, std::string_view text) {
    for (const PlacedText& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Counts pages from 0, unlike the printed numbers, and gives the first page when the text repeats.
// The -1 for a missing text never equals a real page.
int PageOf(const std::vector<ReportPage>& pages, std::string_view text) {
    for (std::size_t n = 0; n < pages.size(); ++n)
        if (Find(pages[n], text))
            return int(n);
    return -1;
}

// Where the text area ends: nothing of the content may pass it.
double TextBottom() {
    // With the numbers used in these tests this is 20 + 247 = 267 mm from the top of the page.
    return kA4.height - kA4.textBottom;
}

TEST(ReportLayout, TableContinuingOnNewPagesRepeatsItsHeaderAboveTheRows) {
    ReportDocument document;
    document.sections = {{"Souřadnice", {Numbered(120)}}};
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    // 120 rows of at least 5 mm need 600 mm, more than the 494 mm of two pages, so the table must
    // break at least twice.
    ASSERT_GE(pages.size(), 3u);
    int rowsSeen = 0;
    for (const ReportPage& page : pages) {
        const PlacedText* header = Find(page, "Zavěšení");
        double firstRow = 1e9;
        // A row is counted once, by its first cell: the other cells start further right and the
        // header is bold. The signature's labels are also body text at the left margin, so they
        // are excluded by name.
        for (const PlacedText& t : page.texts)
            if (t.style == TextStyle::Body && t.x == kA4.left && t.text != "Vypracoval:" &&
                t.text != "Datum:" && t.text != "Podpis:") {
                firstRow = std::min(firstRow, t.y);
                ++rowsSeen;
            }
        // The start value is still there when a page has no rows, as when only the signature is
        // left for it; such a page needs no header.
        if (firstRow == 1e9)
            continue;
        ASSERT_NE(header, nullptr) << "a page of rows without the header";
        EXPECT_EQ(header->style, TextStyle::BodyBold);
        EXPECT_LT(header->y, firstRow);
    }
    EXPECT_EQ(rowsSeen, 120);
    // The numbers flush right under their header; the rows' names flush left.
    EXPECT_TRUE(Find(pages[0], "x [mm]")->alignRight);
    EXPECT_TRUE(Find(pages[0], "12,5")->alignRight);
    EXPECT_FALSE(Find(pages[0], "Zavěšení")->alignRight);
    // The rows keep their order across the pages.
    EXPECT_LT(PageOf(pages, "40"), PageOf(pages, "120"));
}

TEST(ReportLayout, NarrowTableWrapsItsHeaderBetweenWordsAndKeepsItsCellsWhole) {
    // A text area 55 mm wide: the natural widths (62 mm) do not fit, the
    // whole cells beside the headers' longest words (46 mm) do.
    PageGeometry narrow;
    // The columns need 12 + 36 + 14 = 62 mm with the header on one line. Broken between its words,
    // the middle one needs just "statistika", 20 mm, and 12 + 20 + 14 = 46 mm fits into 55.
    narrow.width = 95;
    ReportTable table;
    table.header = {"Přímka", "Testová statistika", "P"};
    table.rows = {{"3", "2093", "< 0,001"}, {"4", "1,10", "1,00"}};
    ReportDocument document;
    // A new document already has signature lines; clearing them leaves the table alone on the
    // page.
    document.signature.clear();
    document.sections = {{"", {table}}};
    // Copied out of the temporary vector on purpose: the pointers from Find below go into this
    // page, and a reference to front() would dangle after this statement.
    const ReportPage page = LayOutReport(document, kMeasure, narrow).front();
    const PlacedText* p = Find(page, "< 0,001");
    ASSERT_NE(p, nullptr) << "the cell was cut";
    EXPECT_TRUE(p->alignRight);
    const PlacedText* testova = Find(page, "Testová");
    const PlacedText* statistika = Find(page, "statistika");
    ASSERT_TRUE(testova && statistika);
    EXPECT_LT(testova->y, statistika->y);
    EXPECT_LT(statistika->y, p->y);
}

TEST(ReportLayout, NothingLiesOutsideTheMarginsAndTheFooterStaysClearOfTheEdge) {
    ReportDocument document;
    document.title = "Protokol měření polohy těžiště";
    // 211 characters make 422 mm, while two lines of the full 170 mm hold 340 mm, so the text
    // cannot be placed whole.
    document.footer = "Protokol – " + std::string(200, 'W'); // wider than two footer lines
    ReportTable wide;
    wide.header = {"Přímka", "Posun c bez přímky [mm]", "Testová statistika", "Odlehlá"};
    // The 120 digits are 240 mm wide without a space, so no choice of column widths keeps this
    // cell whole. The 150 letters in the paragraph below are the same trial for running text.
    wide.rows = {{"1", std::string(120, '9'), "dlouhé slovo a ještě delší text buňky", "ne"}};
    document.sections = {{"Popis", {ReportParagraph{std::string(150, 'x') + " " + Lines(80)}}},
                         {"Přímky", {wide, ReportBox{{Lines(3, "upozornění")}}}},
                         {"Obrázky", {ReportFigureRow{{0, 1}, {"Zepředu (x–z)", "Shora (x–y)"}}}}};
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    const double right = kA4.width - kA4.right;
    // The footer may go lower than the content, but must leave 15 mm to the edge of the paper.
    const double bottom = kA4.height - 15;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        for (const PlacedText& t : pages[n].texts) {
            EXPECT_GE(t.x, kA4.left - 1e-9) << t.text;
            // The width is added to x for right-aligned texts too, so x has to be the left end of
            // a text whatever its alignment. The small tolerance absorbs rounding in summed
            // positions.
            EXPECT_LE(t.x + kMeasure.Width(t.text, t.style), right + 1e-9) << t.text;
            EXPECT_GE(t.y, kA4.top - 1e-9) << t.text;
            EXPECT_LE(t.y + kMeasure.LineHeight(t.style), bottom + 1e-9) << t.text;
            // The footer is the one style allowed below the text area; the other styles must end
            // above it.
            if (t.style != TextStyle::Footer) {
                EXPECT_LE(t.y + kMeasure.LineHeight(t.style), TextBottom() + 1e-9) << t.text;
            }
        }
        for (const PlacedFigure& f : pages[n].figures) {
            EXPECT_GE(f.x, kA4.left);
            EXPECT_LE(f.x + f.width, right + 1e-9);
            EXPECT_LE(f.y + f.height, TextBottom() + 1e-9);
        }
        for (const PlacedFrame& f : pages[n].frames) {
            EXPECT_LE(f.x + f.width, right + 1e-9);
            EXPECT_LE(f.y + f.height, TextBottom() + 1e-9);
        }
        for (const PlacedRule& r : pages[n].rules) {
            // The smaller and the larger end are taken, so the check does not depend on the
            // direction in which a rule is given.
            EXPECT_GE(std::min(r.x1, r.x2), kA4.left - 1e-9);
            EXPECT_LE(std::max(r.x1, r.x2), right + 1e-9);
            EXPECT_LE(std::max(r.y1, r.y2), bottom);
        }
    }
}

TEST(ReportLayout, SectionDoesNotStartInTheLastFifteenPercentAndKeepsItsHeadingWithItsTable) {
    // 37 lines of 5 mm under the top margin end at 205 mm, short of the 85 %
    // mark (20 + 0.85 * 247 = 229.95 mm); 42 lines end at 230 mm, past it.
    struct Case {
        const char* name;
        int filler;
        bool secondOnNewPage;
    };
    // In the second case there would still be room by line heights alone: a 6 mm heading and four
    // 5 mm table lines from 230 mm end at 256, above 267. It is the 85 % mark that moves the
    // section.
    const Case cases[] = {{"room left", 37, false}, {"in the last 15 %", 42, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportDocument document;
        document.signature.clear();
        document.sections = {{"", {ReportParagraph{Lines(c.filler)}}},
                             {"Přímky zavěšení", {Numbered(3)}}};
        const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
        const int heading = PageOf(pages, "Přímky zavěšení");
        EXPECT_EQ(heading, c.secondOnNewPage ? 1 : 0);
        EXPECT_EQ(PageOf(pages, "Zavěšení"), heading);
        // "1" is both the first row's name and a cell in each row, but the first page with it is
        // the one with the first row either way.
        EXPECT_EQ(PageOf(pages, "1"), heading);
        if (c.secondOnNewPage) {
            EXPECT_DOUBLE_EQ(Find(pages[1], "Přímky zavěšení")->y, kA4.top);
        }
    }
    // A heading whose figure would not fit goes with it, though high enough.
    ReportDocument document;
    // 20 lines end at 120 mm and leave 147 mm, too little for a square figure 170 mm wide. On the
    // next page the heading, the figure and the signature need 6 + 170 + 37 = 213 mm before
    // spacing, so two pages suffice.
    document.sections = {{"", {ReportParagraph{Lines(20)}}},
                         {"Obrázky", {ReportFigureRow{{7}, {}}}}};
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PageOf(pages, "Obrázky"), 1);
    ASSERT_EQ(pages[1].figures.size(), 1u);
    EXPECT_EQ(pages[1].figures[0].figure, 7);
}

TEST(ReportLayout, EveryPageHasItsNumberOfTheTotalAndTheFooterText) {
    ReportDocument document;
    document.footer = "Protokol – Rám 3";
    document.sections = {{"Dlouhý", {ReportParagraph{Lines(130)}}}};
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // Even the first page must state the total of 3, which is known only once all the content
        // has been divided into pages.
        const PlacedText* number = Find(pages[n], PageNumberText(int(n) + 1, 3));
        ASSERT_NE(number, nullptr) << n;
        EXPECT_TRUE(number->alignRight);
        EXPECT_EQ(number->style, TextStyle::Footer);
        const PlacedText* footer = Find(pages[n], "Protokol – Rám 3");
        ASSERT_NE(footer, nullptr) << n;
        EXPECT_DOUBLE_EQ(footer->y, number->y);
        EXPECT_GT(footer->y, TextBottom());
    }
    EXPECT_EQ(PageNumberText(2, 3), "Strana 2 z 3");
}

TEST(ReportLayout, LastPageEndsWithTheSignatureLinesKeptTogether) {
    struct Case {
        const char* name;
        int lines;
        std::size_t pages;
    };
    // 46 lines end at 250 mm: no room for the signature's 37 mm below.
    const Case cases[] = {{"short report", 5, 1}, {"full first page", 46, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportDocument document;
        // After 5 lines, at 45 mm, the signature fits easily. After 46 lines just 17 mm remain, so
        // all its labels must move to a second page, not only those that do not fit.
        document.sections = {{"", {ReportParagraph{Lines(c.lines)}}}};
        const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
        ASSERT_EQ(pages.size(), c.pages);
        const ReportPage& last = pages.back();
        const PlacedText* signed_ = Find(last, "Vypracoval:");
        const PlacedText* date = Find(last, "Datum:");
        const PlacedText* signature = Find(last, "Podpis:");
        ASSERT_TRUE(signed_ && date && signature);
        EXPECT_LT(signed_->y, date->y);
        EXPECT_LT(date->y, signature->y);
        for (const PlacedText& t : last.texts) {
            if (t.style != TextStyle::Footer) {
                EXPECT_LE(t.y, signature->y) << t.text;
            }
        }
        // A rule to write on beside every label.
        int rules = 0;
        // Adds 1 for each rule that lies between the first label and one body line below the last,
        // and starts right of the margin. Rules elsewhere, or starting at the margin itself, do
        // not count.
        for (const PlacedRule& r : last.rules)
            rules += r.y1 > signed_->y && r.y1 < signature->y + 5 && r.x1 > kA4.left;
        EXPECT_EQ(rules, 3);
    }
}

TEST(ReportLayout, BoxIsNotSplitAndItsFrameHoldsItsLines) {
    ReportDocument document;
    document.signature.clear();
    // 46 lines end at 250 mm; the box's 15 mm do not fit under them.
    document.sections = {{"",
                          {ReportParagraph{Lines(46)},
                           ReportBox{{"Pozor, slabá geometrie.", "Přímka 2 je odlehlá."}}}}};
    // With the signature cleared, a second page can come only from the box.
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1].frames.size(), 1u);
    const PlacedFrame& frame = pages[1].frames.front();
    for (const char* line : {"Pozor, slabá geometrie.", "Přímka 2 je odlehlá."}) {
        const PlacedText* t = Find(pages[1], line);
        ASSERT_NE(t, nullptr) << line;
        EXPECT_GT(t->x, frame.x);
        EXPECT_GT(t->y, frame.y);
        // 5 is the height of a body line. The strict comparisons demand some space between the
        // text and the frame at the left, the top and the bottom.
        EXPECT_LT(t->y + 5, frame.y + frame.height);
    }
}

TEST(ReportLayout, FiguresOfARowShareItsWidthAtTheirAspectWhereTheyFit) {
    ReportDocument document;
    document.sections = {{"Souřadnice", {Numbered(4)}},
                         {"Obrázky",
                          {ReportFigureRow{{3}, {"Izometricky"}, 0.7},
                           ReportFigureRow{{0, 1, 2}, {"Zepředu", "Shora", "Zboku"}}}}};
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    ASSERT_FALSE(pages.front().figures.empty()) << "the first row fits under the table";
    // Gathered over all pages in placing order, so the checks by index hold whichever page the
    // second row falls on.
    std::vector<PlacedFigure> all;
    for (const ReportPage& page : pages)
        all.insert(all.end(), page.figures.begin(), page.figures.end());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].figure, 3);
    // A figure alone in its row takes the full text width, and its height is the width times the
    // row's aspect: 170 * 0.7 = 119 mm.
    EXPECT_DOUBLE_EQ(all[0].width, 170.0);
    EXPECT_DOUBLE_EQ(all[0].height, 119.0);
    for (int i = 1; i < 4; ++i) {
        const PlacedFigure& f = all[std::size_t(i)];
        EXPECT_EQ(f.figure, i - 1);
        EXPECT_DOUBLE_EQ(f.y, all[1].y);
        EXPECT_DOUBLE_EQ(f.width, f.height);
        // Three figures with two gaps of 6 mm share 170 mm: 158 / 3, about 52.67 mm each. Without
        // a stated aspect they are square.
        EXPECT_NEAR(f.width, (170.0 - 2 * 6) / 3, 1e-9);
        if (i > 1) {
            EXPECT_LT(all[std::size_t(i - 1)].x + all[std::size_t(i - 1)].width, f.x);
        }
    }
    const int page = PageOf(pages, "Shora");
    ASSERT_GE(page, 0);
    // all[2] is the figure numbered 1, whose caption is "Shora"; the caption must start at or
    // below its lower edge.
    EXPECT_GE(Find(pages[std::size_t(page)], "Shora")->y, all[2].y + all[2].height);
    // Taller than the text area: made smaller, at its aspect.
    document.sections = {{"", {ReportFigureRow{{0}, {}, 2.0}}}};
    // At the full 170 mm this figure would be 340 mm high. Limited to 247 mm, it keeps its aspect
    // with 247 / 2 = 123.5 mm of width.
    const ReportPage tall = LayOutReport(document, kMeasure).front();
    ASSERT_EQ(tall.figures.size(), 1u);
    EXPECT_DOUBLE_EQ(tall.figures[0].height, 247.0);
    EXPECT_DOUBLE_EQ(tall.figures[0].width, 123.5);
}

TEST(ReportLayout, WrapCutsAtSpacesAndBreaksOnlyBetweenCharacters) {
    struct Case {
        const char* name;
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    // A width of 10 mm holds 5 characters and 6 mm holds 3; a line that fills the width exactly
    // still fits. The space at a break is dropped, an empty text gives one empty line, and a long
    // word starts on a new line instead of filling up the one before.
    const Case cases[] = {
        {"fits", "ab cd", 10, {"ab cd"}},
        {"at a space", "ab cd ef", 10, {"ab cd", "ef"}},
        {"keeps line feeds", "ab\n\ncd", 10, {"ab", "", "cd"}},
        {"empty", "", 10, {""}},
        {"long word between characters", "žščřďťň", 6, {"žšč", "řďť", "ň"}},
        {"long word after a short one", "a žščřďť", 6, {"a", "žšč", "řďť"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, TextStyle::Body, kMeasure), c.lines) << c.name;
}

TEST(ReportLayout, EmptyDocumentIsOnePageWithItsTitleAndSignature) {
    ReportDocument document;
    document.title = "Protokol";
    const std::vector<ReportPage> pages = LayOutReport(document, kMeasure);
    // The page count must not drop to 0 without sections, because the title, signature and footer
    // still need a page.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(Find(pages[0], "Protokol"), nullptr);
    EXPECT_NE(Find(pages[0], "Podpis:"), nullptr);
    EXPECT_NE(Find(pages[0], "Strana 1 z 1"), nullptr);
}

} // namespace
} // namespace cogcalc
