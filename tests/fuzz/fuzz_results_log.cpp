// The results log writer on any texts, with and without a disk that fills.
//
// Input: byte 0 chooses the sections (bits 0-3), a coordinates section
// (bit 4) and a disk that fills (bit 5) after 4 * byte 1 bytes of the new
// log; the rest, split at NUL bytes, gives the coordinates text and the four
// result texts.
// Properties, against a model of the log's line structure written here:
//   - the work file holds the seven lines of each chosen section, each ended
//     by CR LF, the texts as they are;
//   - the log holds every line of the work file up to its first Ctrl-Z, each
//     ended by exactly one CR LF;
//   - a full disk fails the save with code 101 and leaves the old log
//     byte for byte; nothing but the log and the work file is left behind;
//   - only EInOutError escapes.
#include "cogcalc/core/results_log.h"
#include "common/errors/exceptions.h"
#include "common/files/text_file.h"
#include "common/text/windows1250.h"
#include "tests/fuzz/fuzz_check.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::size_t room = 0;
bool filling = false;

// Writes into the new log (any file but the work file) take `room` bytes in all, then fail as a
// full disk.
ssize_t FillingWrite(int fd, const void* bytes, std::size_t count) {
    std::error_code unknown;
    const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown);
    if (!filling || file.filename() == "temp.tmp")
        return ::write(fd, bytes, count);
    if (room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t taken = std::min(count, room);
    room -= taken;
    return ::write(fd, bytes, taken);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AddSection(std::string& work, std::string_view title, const std::string& text) {
    const std::string stars(37, '*');
    for (const std::string& line : {stars, "    " + std::string(title), stars, std::string(), text,
                                    std::string(), std::string()})
        work += common::Utf8ToWindows1250(line) + "\r\n";
}

std::string LogOf(std::string work) {
    work = work.substr(0, work.find('\x1A'));
    std::string log;
    std::size_t start = 0;
    for (std::size_t lf; (lf = work.find('\n', start)) != std::string::npos; start = lf + 1) {
        std::string line = work.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        log += line + "\r\n";
    }
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        fs::current_path(fuzz::PrivateFolder());
        common::SetSystemWrite(&FillingWrite);
        return fuzz::PrivateFolder();
    }();
    static unsigned long long run = 0;
    if (size < 2)
        return 0;
    const cogcalc::LogSections sections{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0,
                                        (data[0] & 8) != 0};
    std::vector<std::string> texts(5);
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    for (std::string& text : texts) {
        const std::size_t nul = rest.find('\0');
        text = std::string(rest.substr(0, nul));
        rest.remove_prefix(nul == std::string_view::npos ? rest.size() : nul + 1);
    }
    const std::optional<std::string> coordinates =
        (data[0] & 16) != 0 ? std::optional(texts[0]) : std::nullopt;
    const cogcalc::ResultCaptions captions{texts[1], texts[2], texts[3], texts[4]};

    std::string work;
    if (coordinates)
        AddSection(work, "Souřadnice bodů přímek zavěšení", *coordinates);
    if (sections.centre)
        AddSection(work, "Vypočítaná poloha těžiště", captions.centre);
    if (sections.partialCentres)
        AddSection(work, "Poloha dílčích těžišť", captions.partialCentres);
    if (sections.partialDeviations)
        AddSection(work, "Odchylky dílčích těžišť", captions.partialDeviations);
    if (sections.lineDeviations)
        AddSection(work, "Odchylky přímek zavěšení", captions.lineDeviations);
    const std::string log = LogOf(work);

    const std::string oldLog = "old log " + std::to_string(++run) + "\r\n";
    {
        std::ofstream out(folder + "/log.dat", std::ios::binary | std::ios::trunc);
        out << oldLog;
    }
    filling = (data[0] & 32) != 0;
    room = 4 * std::size_t{data[1]};
    const bool full = filling && log.size() > room;
    try {
        cogcalc::SaveResultsLog(sections, captions, "log.dat", coordinates);
        FUZZ_CHECK(!full, "saved %zu bytes into room for %zu", log.size(), room);
        FUZZ_CHECK(Read(folder + "/log.dat") == log);
    } catch (const common::EInOutError& failure) {
        FUZZ_CHECK(full && failure.code() == 101, "%s", failure.message().c_str());
        FUZZ_CHECK(Read(folder + "/log.dat") == oldLog);
    }
    filling = false;
    FUZZ_CHECK(Read(folder + "/temp.tmp") == work);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        entries +=
            entry.path().filename() == "log.dat" || entry.path().filename() == "temp.tmp" ? 1 : 100;
    FUZZ_CHECK(entries == 2, "files left behind");
    return 0;
}
