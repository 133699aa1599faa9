// The write unit under hostile conditions, for a log (written line by line
// through the text-file layer) and for a 60 MB report (written whole): every
// fault leaves the old contents whole or the new ones whole, and no file
// that was not there before.
//
// Each case runs in a child process. As root the child gets a mount
// namespace of its own (so a tmpfs for a full disk, or a read-only mount,
// vanishes with it) and the save itself runs as an ordinary user, "the
// saver", who is a member of the group of a second user, "the owner". Without
// root the cases that need another owner or a mount are skipped, saying so.
#include "common/errors/exceptions.h"
#include "common/files/file_platform.h"
#include "common/files/file_writer.h"
#include "common/files/text_file.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ChildEnd;
using common::testing::RunInChild;
using common::testing::TempFolder;
using common::testing::WriteBytes;

constexpr uid_t kOwner = 4242; // also the shared group
constexpr uid_t kSaver = 4343;
constexpr std::size_t kPage = 4096;
// A full disk reads the same on every path, beside the old file too.
const std::string kNoRoomBeside = "Disk full";

// A whole file at once: 60 MB read a character at a time would take seconds.
std::string ReadBytes(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        for (ssize_t n;
             done < bytes.size() && (n = ::read(fd, bytes.data() + done, bytes.size() - done)) > 0;)
            done += static_cast<std::size_t>(n);
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

std::size_t Pages(std::size_t bytes) {
    return (bytes + kPage - 1) / kPage * kPage;
}

// What is saved: the old contents, the new ones, and how they are written.
struct Payload {
    const char* name;
    std::string oldBytes;
    std::string newBytes;
    std::function<void(const std::string& name, const std::string& bytes)> save;
};

// A log as the results log writes it: CR LF lines through the text file.
void SaveLog(const std::string& name, const std::string& bytes) {
    common::TextFile log = common::TextFile::CreateReplacing(name);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        log.WriteLine(std::string_view(bytes).substr(start, end - start));
        start = end + 2;
    }
    log.Close();
}

std::string LogLines(const char* word, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += std::string(word) + " line " + std::to_string(100000 + i) + "\r\n";
    return bytes;
}

const Payload& LogPayload() {
    static const Payload payload{"Log", LogLines("old", 3000), LogLines("new", 3000), &SaveLog};
    return payload;
}

const Payload& ReportPayload() {
    static const Payload payload = [] {
        constexpr std::size_t kSize = 60u << 20;
        std::string oldBytes(kSize, 'o');
        std::string newBytes(kSize, '\0');
        std::mt19937 random(21);
        for (char& c : newBytes)
            c = static_cast<char>(random());
        return Payload{"Report60MB", std::move(oldBytes), std::move(newBytes),
                       [](const std::string& name, const std::string& bytes) {
                           common::WriteWholeFile(name, bytes);
                       }};
    }();
    return payload;
}

// The folder of one case, prepared as root (or as ourselves).
struct Scene {
    std::string folder;
    std::string name;                  // what is saved to
    std::string watched;               // where the contents are looked at (links followed)
    std::optional<std::string> before; // the contents before the save
    std::set<std::string> added;       // entries the save creates (a new name)
    bool fifoReader = false;           // a reader takes what is written to the FIFO
    bool inPlace = false;              // the same file afterwards (inode, links)
};

enum class Outcome { NewWhole, OldWhole };

struct FaultCase {
    const char* name;
    bool needsRoot;          // another owner, or a mount
    bool diskFollowsPayload; // a tmpfs of the size below
    std::size_t (*diskBytes)(const Payload&);
    std::function<Scene(const std::string& folder, const Payload&)> setUp;
    Outcome outcome;
    int code = 0;
    std::string message = {};
};

void Own(const std::string& path, uid_t user, gid_t group) {
    if (IsRoot() && ::lchown(path.c_str(), user, group) != 0)
        throw std::runtime_error("lchown " + path);
}

uid_t Saver() {
    return IsRoot() ? kSaver : ::geteuid();
}

gid_t SaverGroup() {
    return IsRoot() ? kSaver : ::getegid();
}

Scene PlainScene(const std::string& folder, const Payload& p, mode_t mode = 0644) {
    Scene s{folder, folder + "/log.dat", folder + "/log.dat", p.oldBytes, {}, false, false};
    WriteBytes(s.name, p.oldBytes);
    ::chmod(s.name.c_str(), mode);
    Own(s.name, Saver(), SaverGroup());
    Own(folder, Saver(), SaverGroup());
    return s;
}

Scene HardLinked(const std::string& folder, const std::string& bytes) {
    Scene s{folder, folder + "/log.dat", folder + "/log.dat", bytes, {}, false, true};
    WriteBytes(s.name, bytes);
    Own(s.name, Saver(), SaverGroup());
    Own(folder, Saver(), SaverGroup());
    fs::create_hard_link(s.name, folder + "/second-name.dat");
    return s;
}

Scene OtherOwnersGroupFile(const std::string& folder, const Payload& p, mode_t folderMode) {
    Scene s{folder, folder + "/log.dat", folder + "/log.dat", p.oldBytes, {}, false, true};
    WriteBytes(s.name, p.oldBytes);
    Own(s.name, kOwner, kOwner);
    ::chmod(s.name.c_str(), 0664);
    Own(folder, (folderMode & S_ISVTX) != 0 ? 0 : kOwner, kOwner);
    ::chmod(folder.c_str(), folderMode);
    return s;
}

const FaultCase kCases[] = {
    {"FullDisk", true, true, [](const Payload& p) { return Pages(p.oldBytes.size()) + 2 * kPage; },
     [](const std::string& f, const Payload& p) { return PlainScene(f, p); }, Outcome::OldWhole,
     101, kNoRoomBeside},
    {"FullDiskForANewName", true, true,
     [](const Payload& p) { return Pages(p.newBytes.size() / 2); },
     [](const std::string& f, const Payload&) {
         Scene s{f, f + "/log.dat", f + "/log.dat", std::nullopt, {}, false, false};
         Own(f, Saver(), SaverGroup());
         return s;
     },
     Outcome::OldWhole, 101, "Disk full"},
    // Room for one copy: not beside the old one, which is kept...
    {"DiskForOneCopyOnly", true, true,
     [](const Payload& p) { return Pages(p.oldBytes.size()) + Pages(p.newBytes.size() / 2); },
     [](const std::string& f, const Payload& p) { return PlainScene(f, p); }, Outcome::OldWhole,
     101, kNoRoomBeside},
    // ... but enough where the file is written in place.
    {"DiskForOneCopyOnlyWithAHardLink", true, true,
     [](const Payload& p) { return Pages(p.oldBytes.size()) + Pages(p.newBytes.size() / 2); },
     [](const std::string& f, const Payload& p) { return HardLinked(f, p.oldBytes); },
     Outcome::NewWhole},
    // In place on a disk without room for the growth: found by the
    // reservation, before the old contents are touched.
    {"FullDiskInPlace", true, true,
     [](const Payload& p) { return Pages(p.newBytes.size() / 2) + Pages(p.newBytes.size() / 4); },
     [](const std::string& f, const Payload& p) {
         return HardLinked(f, p.oldBytes.substr(0, p.newBytes.size() / 2));
     },
     Outcome::OldWhole, 101, "Disk full"},
    {"ReadOnlyFolder", true, true, [](const Payload& p) { return 2 * Pages(p.oldBytes.size()); },
     [](const std::string& f, const Payload& p) {
         Scene s = PlainScene(f, p);
         if (::mount(nullptr, f.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
             throw std::runtime_error("remount read-only");
         return s;
     },
     Outcome::OldWhole, 5, "File access denied"},
    {"ReadOnlyTarget", false, false, nullptr,
     [](const std::string& f, const Payload& p) { return PlainScene(f, p, 0444); },
     Outcome::OldWhole, 5, "File access denied"},
    {"Symlink", false, false, nullptr,
     [](const std::string& f, const Payload& p) {
         fs::create_directory(f + "/real");
         Own(f + "/real", Saver(), SaverGroup());
         Scene s = PlainScene(f + "/real", p);
         s.folder = f;
         s.name = f + "/log.dat";
         fs::create_symlink("real/log.dat", s.name);
         Own(s.name, Saver(), SaverGroup());
         Own(f, Saver(), SaverGroup());
         return s;
     },
     Outcome::NewWhole},
    {"DanglingSymlink", false, false, nullptr,
     [](const std::string& f, const Payload&) {
         fs::create_directory(f + "/real");
         Own(f + "/real", Saver(), SaverGroup());
         Scene s{f,     f + "/log.dat", f + "/real/future.dat", std::nullopt, {"real/future.dat"},
                 false, false};
         fs::create_symlink("real/future.dat", s.name);
         Own(s.name, Saver(), SaverGroup());
         Own(f, Saver(), SaverGroup());
         return s;
     },
     Outcome::NewWhole},
    {"HardLink", false, false, nullptr,
     [](const std::string& f, const Payload& p) { return HardLinked(f, p.oldBytes); },
     Outcome::NewWhole},
    {"OtherOwnersGroupWritableFile", true, false, nullptr,
     [](const std::string& f, const Payload& p) { return OtherOwnersGroupFile(f, p, 0775); },
     Outcome::NewWhole},
    {"OtherOwnersGroupWritableFileInAStickyFolder", true, false, nullptr,
     [](const std::string& f, const Payload& p) { return OtherOwnersGroupFile(f, p, 01777); },
     Outcome::NewWhole},
    {"FolderThatRefusesNewFiles", false, false, nullptr,
     [](const std::string& f, const Payload& p) {
         Scene s = PlainScene(f, p);
         s.inPlace = true;
         ::chmod(f.c_str(), 0555);
         return s;
     },
     Outcome::NewWhole},
    {"FifoWithoutAReader", false, false, nullptr,
     [](const std::string& f, const Payload&) {
         Scene s{f, f + "/log.dat", f + "/log.dat", std::nullopt, {}, false, false};
         ::mkfifo(s.name.c_str(), 0600);
         Own(s.name, Saver(), SaverGroup());
         return s;
     },
     Outcome::OldWhole, 6, "Soubor je roura, ze které nikdo nečte."},
    {"FifoWithAReader", false, false, nullptr,
     [](const std::string& f, const Payload&) {
         Scene s{f, f + "/log.dat", f + "/log.dat", std::nullopt, {}, true, false};
         ::mkfifo(s.name.c_str(), 0600);
         Own(s.name, Saver(), SaverGroup());
         return s;
     },
     Outcome::NewWhole},
};

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

std::string Describe(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += " " + n;
    return text.empty() ? " (none)" : text;
}

// Becomes the saver: its own group, and a member of the owner's group.
std::string BecomeSaver() {
    if (!IsRoot())
        return "";
    const gid_t groups[] = {kOwner};
    if (::setgroups(1, groups) != 0 || ::setgid(kSaver) != 0 || ::setuid(kSaver) != 0)
        return "cannot become the saver";
    return "";
}

// Everything a FIFO's reader gets, up to `expected` bytes or 20 s of silence.
std::string ReadFifo(int fd, std::size_t expected) {
    std::string got;
    char chunk[65536];
    while (got.size() < expected) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 20000) <= 0)
            break;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0)
            got.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 && !got.empty())
            break;
        else if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd);
    return got;
}

// The whole case, in the child: "" when it held, else what went wrong.
std::string RunCase(const FaultCase& c, const Payload& p, const std::string& folder) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0777);
    if (IsRoot()) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "SKIP: no mount namespace of our own (" + std::string(strerror(errno)) + ")";
        if (c.diskFollowsPayload) {
            const std::string options = "size=" + std::to_string(c.diskBytes(p)) + ",mode=0777";
            if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
                return "SKIP: cannot mount a tmpfs (" + std::string(strerror(errno)) + ")";
        }
    }
    const Scene scene = c.setUp(folder, p);
    struct stat old {};
    const bool existed = ::stat(scene.watched.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const std::set<std::string> before = Entries(scene.folder);

    std::string received;
    std::thread reader;
    if (scene.fifoReader) {
        // Open before the save starts, so that the save finds its reader.
        const int fd = ::open(scene.name.c_str(), O_RDONLY | O_NONBLOCK);
        reader = std::thread([&, fd] { received = ReadFifo(fd, p.newBytes.size()); });
    }
    const auto start = std::chrono::steady_clock::now();
    const ChildEnd save = RunInChild([&]() -> std::string {
        if (std::string failed = BecomeSaver(); !failed.empty())
            return failed;
        try {
            p.save(scene.name, p.newBytes);
            return "saved";
        } catch (const common::EInOutError& e) {
            return std::to_string(e.code()) + " " + e.what();
        }
    });
    const auto took = std::chrono::steady_clock::now() - start;
    if (reader.joinable())
        reader.join();

    std::ostringstream problems;
    const std::string expectedEnd =
        c.outcome == Outcome::NewWhole ? "saved" : std::to_string(c.code) + " " + c.message;
    if (save.text != expectedEnd)
        problems << "the save said \"" << save.text << "\", expected \"" << expectedEnd << "\"\n";
    if (took > std::chrono::seconds(common::kMaxWaitMilliseconds / 1000 + 3))
        problems << "the save took "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";

    if (scene.fifoReader) {
        if (received != p.newBytes)
            problems << "the reader got " << received.size() << " bytes, not the new contents\n";
    } else {
        struct stat now {};
        const bool exists = ::stat(scene.watched.c_str(), &now) == 0;
        const std::optional<std::string> expected =
            c.outcome == Outcome::NewWhole ? std::optional(p.newBytes) : scene.before;
        if (expected && !S_ISFIFO(now.st_mode)) {
            if (!exists)
                problems << scene.watched << " is gone\n";
            else if (ReadBytes(scene.watched) != *expected)
                problems << scene.watched << " holds " << now.st_size
                         << " bytes, not the expected contents whole\n";
        } else if (!expected && exists && S_ISREG(now.st_mode)) {
            problems << scene.watched << " exists, " << now.st_size << " bytes\n";
        }
        if (existed && exists) {
            if (now.st_uid != old.st_uid || now.st_gid != old.st_gid ||
                (now.st_mode & 07777) != (old.st_mode & 07777))
                problems << "owner, group or mode changed\n";
            if (scene.inPlace && (now.st_ino != old.st_ino || now.st_nlink != old.st_nlink))
                problems << "not the same file with the same links\n";
        }
    }
    std::set<std::string> expectedEntries = before;
    if (c.outcome == Outcome::NewWhole)
        expectedEntries.insert(scene.added.begin(), scene.added.end());
    if (const std::set<std::string> after = Entries(scene.folder); after != expectedEntries)
        problems << "entries afterwards:" << Describe(after) << "; expected"
                 << Describe(expectedEntries) << "\n";
    return problems.str();
}

using CaseAndPayload = std::tuple<FaultCase, const Payload* (*)()>;

class WriteFaults : public ::testing::TestWithParam<CaseAndPayload> {};

TEST_P(WriteFaults, LeaveTheOldOrTheNewContentsWholeAndNoStrayFile) {
    const FaultCase& c = std::get<0>(GetParam());
    const Payload& p = *std::get<1>(GetParam())();
    if (c.needsRoot && !IsRoot())
        GTEST_SKIP() << "needs root: another owner's file or a mount of its own";
    TempFolder dir;
    ::chmod(dir.Path().c_str(), 0777);
    const ChildEnd end = RunInChild([&] { return RunCase(c, p, dir / "case"); });
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        if (entry.is_directory())
            ::chmod(entry.path().c_str(), 0777); // so that the folder can be removed
    if (end.text.rfind("SKIP: ", 0) == 0)
        GTEST_SKIP() << end.text.substr(6);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.text, "");
}

std::string FaultName(const ::testing::TestParamInfo<CaseAndPayload>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param)()->name;
}

const Payload* Log() {
    return &LogPayload();
}
const Payload* Report() {
    return &ReportPayload();
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFaults,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(&Log, &Report)),
                         FaultName);

// ---- kill -9 at random points ---------------------------------------------

constexpr int kKills = 100;

bool IsHiddenNameOfLog(const std::string& entry) {
    return entry.rfind(".log.dat.", 0) == 0;
}

// 100 saves, each killed after a random time of up to 1.2 times what a whole
// save takes: the log is the old one or the new one, whole, every time; a
// file left by a kill is hidden, ours, and gone after the next save.
std::string KillSaves(const Payload& p, const std::string& folder, bool unnamed) {
    fs::create_directory(folder);
    if (IsRoot()) {
        // A tmpfs keeps a hundred 60 MB saves off the disk.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=400m");
    }
    common::file_platform::AllowUnnamedFiles(unnamed);
    const std::string log = folder + "/log.dat";
    const auto putOld = [&] {
        WriteBytes(folder + "/old.tmp", p.oldBytes); // the test's own replacement
        fs::rename(folder + "/old.tmp", log);
    };
    // The shortest of three whole saves: the first one is slowed by a cold cache.
    auto saveTime = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        putOld();
        const auto start = std::chrono::steady_clock::now();
        if (ChildEnd whole = RunInChild([&] {
                p.save(log, p.newBytes);
                return std::string();
            });
            whole.exitCode != 0)
            return "a save without a kill failed: " + whole.text;
        saveTime = std::min(saveTime, std::chrono::steady_clock::now() - start);
    }

    std::mt19937 random(2026);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count() * 6 / 5);
    std::ostringstream problems;
    int oldKept = 0;
    int newWhole = 0;
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        putOld();
        int readEnd = -1;
        const pid_t saver = common::testing::StartChild(
            [&] {
                p.save(log, p.newBytes);
                return std::string();
            },
            readEnd);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(saver, SIGKILL);
        common::testing::WaitForChild(saver, readEnd);
        const std::string now = ReadBytes(log);
        if (now == p.oldBytes)
            ++oldKept;
        else if (now == p.newBytes)
            ++newWhole;
        else
            problems << "kill " << kill << ": the log holds " << now.size() << " mixed bytes\n";
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "log.dat")
                continue;
            if (IsHiddenNameOfLog(name))
                ++leftovers;
            else
                problems << "kill " << kill << ": a stray file " << name << "\n";
        }
    }
    p.save(log, p.newBytes);
    std::set<std::string> after = Entries(folder);
    if (after != std::set<std::string>{"log.dat"})
        problems << "after the next save:" << Describe(after) << "\n";
    if (oldKept == 0 || newWhole == 0)
        problems << "the kills did not fall both before and after the rename (" << oldKept
                 << " old, " << newWhole << " new): the test is no test\n";
    std::fprintf(stderr,
                 "%s, %s: %d kills kept the old contents, %d left the new ones, %d hidden files "
                 "seen in all, a whole save takes %lld ms\n",
                 p.name, unnamed ? "unnamed new file" : "hidden name", oldKept, newWhole, leftovers,
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(saveTime).count()));
    return problems.str();
}

using PayloadAndWay = std::tuple<const Payload* (*)(), bool>;

class KilledSaves : public ::testing::TestWithParam<PayloadAndWay> {};

TEST_P(KilledSaves, LeaveTheOldOrTheNewContentsWholeAndNoLeftoverAfterTheNextSave) {
    const Payload& p = *std::get<0>(GetParam())();
    TempFolder dir;
    const ChildEnd end =
        RunInChild([&] { return KillSaves(p, dir / "case", std::get<1>(GetParam())); });
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.text, "");
}

INSTANTIATE_TEST_SUITE_P(Table, KilledSaves,
                         ::testing::Combine(::testing::Values(&Log, &Report), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<PayloadAndWay>& info) {
                             return std::string(std::get<0>(info.param)()->name) +
                                    (std::get<1>(info.param) ? "_Unnamed" : "_HiddenName");
                         });

} // namespace
