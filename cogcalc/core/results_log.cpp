#include "cogcalc/core/results_log.h"

#include "common/files/file_writer.h"
#include "common/files/text_file.h"

namespace cogcalc {
namespace {

constexpr std::string_view kAsterisks = "*************************************";
constexpr int kLockWaitMilliseconds = 2000;

void WriteSection(common::TextFile& work, std::string_view title, const std::string& text) {
    work.WriteLine(kAsterisks);
    work.WriteLine(std::string("    ").append(title));
    work.WriteLine(kAsterisks);
    work.WriteLine("");
    work.WriteLine(text);
    work.WriteLine("");
    work.WriteLine("");
}

// A work file that is the log itself (a link either way) is refused before
// it is emptied, or the old log would be gone before the new one exists.
void WriteWorkFile(const LogSections& sections, const ResultCaptions& captions,
                   const std::optional<std::string>& coordinates, const std::string& logName) {
    common::TextFile work = common::TextFile::CreateWorkFile(std::string(kWorkFileName), logName);
    if (coordinates)
        WriteSection(work, "Souřadnice bodů přímek zavěšení", *coordinates);
    if (sections.centre)
        WriteSection(work, "Vypočítaná poloha těžiště", captions.centre);
    if (sections.partialCentres)
        WriteSection(work, "Poloha dílčích těžišť", captions.partialCentres);
    if (sections.partialDeviations)
        WriteSection(work, "Odchylky dílčích těžišť", captions.partialDeviations);
    if (sections.lineDeviations)
        WriteSection(work, "Odchylky přímek zavěšení", captions.lineDeviations);
    work.Close();
}

// Every LF of the work file ends a log line, whether a CR stood before it
// (the line ends of the work file) or not (the line breaks inside a text).
void CopyLines(common::TextFile& work, common::TextFile& log) {
    std::string line;
    while (!work.Eof()) {
        const std::string character = work.ReadChar();
        if (character == "\n") {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            log.WriteLine(line);
            line.clear();
        } else {
            line += character;
        }
    }
}

} // namespace

void SaveResultsLog(const LogSections& sections, const ResultCaptions& captions,
                    const std::string& logName, const std::optional<std::string>& coordinates) {
    // Two windows working in one folder share the work file: one save at a
    // time, or the logs would mix.
    const common::FileLock lock = common::FileLock::Acquire(
        std::string(kWorkFileName), kLockWaitMilliseconds, std::string(kWorkFileBusyMessage));
    WriteWorkFile(sections, captions, coordinates, logName);

    // On a failure the files still open are closed by their destructors,
    // the work file first; the unfinished log is dropped, the old one stays.
    common::TextFile log = common::TextFile::CreateReplacing(logName);
    common::TextFile work = common::TextFile::OpenForReading(std::string(kWorkFileName));
    CopyLines(work, log);
    work.Close();
    log.Close();
}

} // namespace cogcalc
