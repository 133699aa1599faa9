#include "cogcalc/core/results_log.h"

#include "common/errors/exceptions.h"
#include "common/files/file_writer.h"
#include "common/files/text_file.h"

#include <filesystem>
#include <system_error>

namespace cogcalc {
namespace {

constexpr std::string_view kAsterisks = "*************************************";
constexpr int kWorkFileInUse = 32; // the sharing-violation code: "I/O error 32"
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

void WriteWorkFile(const LogSections& sections, const ResultCaptions& captions,
                   const std::optional<std::string>& coordinates) {
    common::TextFile work = common::TextFile::CreateForWriting(std::string(kWorkFileName));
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

// Creating a log that is the work file itself would empty the work file before
// it is read back, and the save would end in an empty log without a word.
bool NamesTheWorkFile(const std::string& logName) {
    std::error_code unknown; // no such file, or a name the text layer refuses
    return std::filesystem::equivalent(std::filesystem::path(logName),
                                       std::filesystem::path(kWorkFileName), unknown);
}

} // namespace

void SaveResultsLog(const LogSections& sections, const ResultCaptions& captions,
                    const std::string& logName, const std::optional<std::string>& coordinates) {
    // Two windows working in one folder share the work file: one save at a
    // time, or the logs would mix.
    const common::FileLock lock = common::FileLock::Acquire(
        std::string(kWorkFileName), kLockWaitMilliseconds, std::string(kWorkFileBusyMessage));
    WriteWorkFile(sections, captions, coordinates);
    if (NamesTheWorkFile(logName))
        throw common::EInOutError(kWorkFileInUse);

    // On a failure the files still open are closed by their destructors,
    // the work file first; the unfinished log is dropped, the old one stays.
    common::TextFile log = common::TextFile::CreateReplacing(logName);
    common::TextFile work = common::TextFile::OpenForReading(std::string(kWorkFileName));
    CopyLines(work, log);
    work.Close();
    log.Close();
}

} // namespace cogcalc
