// A measurement saved whole: written, read back by the measurement window's
// own reader for every selector index, and read back whole; and files whose
// section cannot be taken as it stands.
#include "cogcalc/view/measurement_file.h"

#include "cogcalc/core/coordinate_reader.h"
#include "common/errors/exceptions.h"
#include "common/text/windows1250.h"
#include "tests/common/expect_failure.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace cogcalc {
namespace {

using common::testing::ReadBytes;
using common::testing::TempFolder;

// Fields that say where they came from, so a record line read into the
// wrong field shows.
SavedMeasurement Sample() {
    // Four suspensions are filled and the texts of the fifth are left as constructed, so the tests
    // also see how an unused suspension is written.
    SavedMeasurement m;
    const char* typed[] = {"200,20", "-300,00", "0,10", "200,2", "-300", "1E-3"};
    // From the seventh text on, the index is glued to the end: i = 7 takes typed[1] and becomes
    // "-300,007", i = 12 becomes "200,2012". The first six stay bare, so their trailing zeros can
    // be checked as typed.
    for (int i = 0; i < 4 * kFieldsPerSuspension; ++i)
        m.texts[std::size_t(i)] = std::string(typed[i % 6]) + (i >= 6 ? std::to_string(i) : "");
    m.section.count = 4;
    m.section.sigma = "0,05";
    m.section.unit = "µm";
    m.section.used = {true, false, true, true, false};
    MeasurementDescription& d = m.section.description;
    d.object = "Rám R-17 – vpředu";
    d.order = "Z=12";                 // an equals sign in a value
    d.customer = "Σ-Systems \\ Brno"; // σ outside Windows-1250, a backslash
    d.reportNumber = "P-0412";
    d.measuredOn = "19. 12. 2026";
    d.measuredBy = "Jiřina Nováková";
    d.instrument = "Laser tracker T-3";
    d.frame = "rámu, x podélně";
    d.temperature = "21,5";
    // The tab is a control character inside a value and has to survive the round trip as the
    // letters do.
    d.note = "tab\there";
    return m;
}

// Takes the place of the window for ReadCoordinateFile: it answers with a fixed selector index and
// keeps what it is given by field number. A field that is not set has no entry, so the size of the
// map tells how many different fields were reached.
class Fields : public CoordinateForm {
  public:
    explicit Fields(int index) : index_(index) {}
    int SelectorIndex() const override { return index_; }
    void SetCoordinateText(int field, const std::string& utf8) override { set[field] = utf8; }
    std::map<int, std::string> set;

  private:
    int index_;
};

// A record is four lines, its number and three coordinates, so record n starts at index 4 * (n -
// 1): record 10 at 36. Ten records fill indexes 0 to 39 and push the marker to index 40, whatever
// the count of suspensions is.
TEST(MeasurementFile, AllTenRecordsThenTheMarkerAndTheSection) {
    const std::vector<std::string> lines = MeasurementFileLines(Sample());
    ASSERT_GT(lines.size(), 41u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "200,20");
    EXPECT_EQ(lines[2], "-300,00");
    EXPECT_EQ(lines[3], "0,10");
    EXPECT_EQ(lines[36], "10");
    EXPECT_EQ(lines[39], ""); // suspension 5, above the count
    EXPECT_EQ(lines[40], kMeasurementMarker);
    // The half-open range 41 to 45 holds the four lines right after the marker, whose order is
    // fixed by this comparison.
    const std::vector<std::string> section(lines.begin() + 41, lines.begin() + 45);
    EXPECT_EQ(section,
              (std::vector<std::string>{"pocet=4", "sigma=0,05", "jednotka=µm", "primky=1 3 4"}));
    // Σ has no place in Windows-1250 and is written as an escape. The backslash is escaped too,
    // otherwise the reader could not tell a typed one from the start of an escape. The search
    // leaves the position of the line open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "zakaznik=\\u03A3-Systems \\u005C Brno"),
              lines.end());
}

// The measurement window's reader stops at line 16, 24, 32 or 40: whatever
// the selector says, no field ever gets a line of the section.
TEST(MeasurementFile, TheWindowsReaderNeverReadsTheSection) {
    TempFolder folder;
    const std::string name = folder / "mereni.dat";
    WriteMeasurementFile(name, Sample());
    const SavedMeasurement sample = Sample();
    // The range runs from -1, a selector with nothing chosen, to the last slot, so indexes below
    // the smallest count are covered too.
    for (int index = -1; index <= kSuspensionSlots; ++index) {
        SCOPED_TRACE(index);
        Fields form(index);
        ReadCoordinateFile(name, form);
        // Below 2 the reader still takes two suspensions: -1, 0, 1 and 2 give 12 fields, 3 gives
        // 18, and 5 gives 30, the last six of them the empty texts of the unused suspension.
        const int count = std::max(index, 2);
        // The size is checked first, because the loop below looks just at fields that were set and
        // would pass on an empty map.
        ASSERT_EQ(form.set.size(), std::size_t(count * kFieldsPerSuspension));
        for (const auto& [field, text] : form.set)
            EXPECT_EQ(text, sample.texts[std::size_t(field)]) << field;
    }
}

TEST(MeasurementFile, ReadsBackWhatWasSaved) {
    TempFolder folder;
    const std::string name = folder / "mereni.dat";
    const SavedMeasurement saved = Sample();
    WriteMeasurementFile(name, saved);
    // Twenty bytes are the first three lines with their CR LF ends, 3 + 8 + 9, so the check on raw
    // bytes pins the line ends as well as the texts.
    EXPECT_EQ(ReadBytes(name).substr(0, 20), "1\r\n200,20\r\n-300,00\r\n");
    const OpenedMeasurement opened = ReadMeasurementFile(name);
    ASSERT_EQ(opened.recordLines.size(), std::size_t(kMeasurementRecordLines));
    EXPECT_EQ(opened.recordLines[1], "200,20");
    // Fatal, since the optional is dereferenced right below.
    ASSERT_TRUE(opened.section.has_value());
    const MeasurementSection& s = *opened.section;
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.sigma, "0,05");
    EXPECT_EQ(s.unit, "µm");
    EXPECT_EQ(s.used, saved.section.used);
    const MeasurementDescription& d = s.description;
    const MeasurementDescription& e = saved.section.description;
    // The ten sample values all differ, so a value that comes back in another field shows as a
    // mismatch.
    for (const auto& [got, want] : {std::pair{d.object, e.object},
                                    {d.order, e.order},
                                    {d.customer, e.customer},
                                    {d.reportNumber, e.reportNumber},
                                    {d.measuredOn, e.measuredOn},
                                    {d.measuredBy, e.measuredBy},
                                    {d.instrument, e.instrument},
                                    {d.frame, e.frame},
                                    {d.temperature, e.temperature},
                                    {d.note, e.note}})
        EXPECT_EQ(got, want);
}

// A section is recognised by the marker in the line after the records. In the last case that line
// is empty, so the "pocet=9" further down stays plain text and its bad count raises no error.
TEST(MeasurementFile, PlainCoordinateFileOpensWithoutSection) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"sixteen lines", "1\n125\n40\n310\n2\n127\n38\n-190\n3\n-80\n65\n305\n4\n-78\n61\n-195\n"},
        {"empty", ""},
        {"more lines after the records",
         std::string(std::size_t{80}, '\n').replace(0, 1, "x") + "anything\npocet=9\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = folder.Write("plain.dat", c.bytes);
        const OpenedMeasurement opened = ReadMeasurementFile(name);
        // The number of record lines is the same for a short file, an empty one and one that runs
        // on; sixteen lines are filled up to the full number.
        EXPECT_EQ(opened.recordLines.size(), std::size_t(kMeasurementRecordLines));
        EXPECT_FALSE(opened.section.has_value());
    }
}

// Harmless: empty lines, keys of a later version, keys left out.
TEST(MeasurementFile, SectionIgnoresWhatIsHarmlessAndDefaultsWhatIsMissing) {
    const MeasurementSection s =
        ParseMeasurementSection({"", "pocet=3", "barva=modrá", "  ", "objekt=Rám"});
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.sigma, "");
    EXPECT_EQ(s.unit, "mm");
    // Without a "primky" line the flags follow the count: 3 puts the first three lines in use and
    // leaves the other slots false.
    EXPECT_EQ(s.used, (std::array<bool, kSuspensionSlots>{true, true, true, false, false}));
    EXPECT_EQ(s.description.object, "Rám");
    EXPECT_EQ(s.description.note, "");
    // An escape that is none stays as it stands.
    EXPECT_EQ(ParseMeasurementSection({"pocet=2", "poznamka=\\u12 a \\x \\u00E9"}).description.note,
              "\\u12 a \\x é");
}

TEST(MeasurementFile, SectionThatCannotBeTakenIsRefusedByLine) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {"no count", {"sigma=1"}, "Soubor měření, řádek 42: chybí počet zavěšení (pocet=)."},
        {"count too large",
         {"pocet=7"},
         "Soubor měření, řádek 42: počet zavěšení „7“ není 2 až 5."},
        {"count no number",
         {"", "pocet=3x"},
         "Soubor měření, řádek 43: počet zavěšení „3x“ není 2 až 5."},
        {"bad σ",
         {"pocet=3", "sigma=-0,1"},
         "Soubor měření, řádek 43: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo "
         "tečkou), ne „-0,1“."},
        {"line beyond the count",
         {"pocet=3", "primky=1 2 5"},
         "Soubor měření, řádek 43: přímky v použití „1 2 5“ nejsou různá čísla přímek 1 až 3."},
        {"a line twice",
         {"pocet=3", "primky=1 1"},
         "Soubor měření, řádek 43: přímky v použití „1 1“ nejsou různá čísla přímek 1 až 3."},
        {"one line in use",
         {"pocet=3", "primky=2"},
         "Soubor měření, řádek 43: analýza potřebuje alespoň dvě přímky v použití, soubor jich "
         "udává 1."},
        {"no pair",
         {"pocet=3", "objekt"},
         "Soubor měření, řádek 43: „objekt“ není dvojice klíč=hodnota."},
        {"a key twice",
         {"pocet=3", "objekt=A", "objekt=B"},
         "Soubor měření, řádek 44: klíč „objekt“ je uveden podruhé."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseMeasurementSection(c.lines);
            // Reached when nothing was thrown; without it a section taken by mistake would pass
            // the test.
            ADD_FAILURE() << "accepted";
        } catch (const MeasurementFileError& refused) {
            EXPECT_STREQ(refused.what(), c.message);
        }
    }
}

// A file is refused before anything is taken from it: a huge line, an
// endless section, and coordinates longer than the window's reader takes.
TEST(MeasurementFile, HugeLinesAndEndlessSectionsAreRefused) {
    TempFolder folder;
    std::string records;
    for (int i = 0; i < kMeasurementRecordLines; ++i)
        records += "1\n";
    const std::string head =
        records + common::Utf8ToWindows1250(kMeasurementMarker) + "\npocet=2\n";
    std::string endless = head;
    for (std::size_t i = 0; i <= kMaxSectionLines; ++i)
        endless += "x=1\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a huge section line", head + "poznamka=" + std::string(kMaxSectionLineBytes, 'a') + "\n",
         "Soubor měření, řádek 43: řádek je delší než 8192 znaků."},
        {"an endless section", endless,
         "Soubor měření, řádek 106: oddíl měření má víc než 64 řádků."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = folder.Write("m.dat", c.bytes);
        try {
            ReadMeasurementFile(name);
            ADD_FAILURE() << "accepted";
        } catch (const MeasurementFileError& refused) {
            EXPECT_STREQ(refused.what(), c.message);
        }
    }
    const std::string huge =
        folder.Write("h.dat", "1\n" + std::string(kMaxCoordinateLineBytes + 1, '5'));
    common::testing::ExpectFailure<common::EInOutError>(
        [&] { ReadMeasurementFile(huge); }, "Řádek 2 souboru souřadnic je delší než 131072 znaků.");
}

// What the file could not give back is refused before a file is made.
TEST(MeasurementFile, WriteRefusesWhatTheFileCouldNotGiveBack) {
    TempFolder folder;
    SavedMeasurement broken = Sample();
    // A line break inside a coordinate would make two lines of one and shift the records after it.
    broken.texts[7] = "1\n2";
    EXPECT_THROW(WriteMeasurementFile(folder / "a.dat", broken), MeasurementFileError);
    SavedMeasurement wordy = Sample();
    // The value alone fills the limit, and the key with its equals sign takes the line over it.
    wordy.section.description.note = std::string(kMaxSectionLineBytes, 'a');
    EXPECT_THROW(WriteMeasurementFile(folder / "b.dat", wordy), MeasurementFileError);
    // Looked at after both refusals: neither may leave an empty or half-written file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace cogcalc
