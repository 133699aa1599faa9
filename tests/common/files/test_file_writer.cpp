#include "common/files/file_writer.h"

#include "common/errors/exceptions.h"
#include "common/files/cancellation.h"
#include "common/files/file_platform.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using common::testing::ExpectInOutError;

namespace fs = std::filesystem;
using common::EInOutError;
using common::FileWriter;
using common::WriteWay;
using common::WriteWholeFile;
using common::testing::OpenDescriptorCount;
using common::testing::ReadBytes;
using common::testing::TempFolder;

// Every entry of a folder, recursively, links as links: shows leftovers.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

void Replace(const std::string& name, const std::string& bytes) {
    WriteWholeFile(name, bytes);
}

TEST(FileWriter, TheOldFileStaysUntilTheCommitAndNothingIsLeftBeside) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "hidden name");
        const bool previous = common::file_platform::AllowUnnamedFiles(unnamed);
        TempFolder dir;
        const std::string log = dir.Write("log.dat", "old log\r\n");
        FileWriter w = FileWriter::Open(log, WriteWay::Replace);
        w.Write("new log\r\n");
        EXPECT_EQ(ReadBytes(log), "old log\r\n");
        EXPECT_EQ(Entries(dir.Path()).size(), unnamed ? 1u : 2u);
        w.Commit();
        EXPECT_FALSE(w.IsOpen());
        EXPECT_EQ(ReadBytes(log), "new log\r\n");
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
        w.Commit(); // once is enough
        w.Discard();
        EXPECT_EQ(ReadBytes(log), "new log\r\n");
        common::file_platform::AllowUnnamedFiles(previous);
    }
}

TEST(FileWriter, AnUncommittedReplacementLeavesNoTrace) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old log\r\n");
    const int descriptors = OpenDescriptorCount();
    {
        FileWriter w = FileWriter::Open(log, WriteWay::Replace);
        w.Write("half a new l");
        FileWriter moved = std::move(w); // the moved-from one removes nothing
        w.Discard(); // NOLINT(bugprone-use-after-move): what a moved-from one does is the point
        EXPECT_TRUE(moved.IsOpen());
    }
    EXPECT_EQ(ReadBytes(log), "old log\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
    EXPECT_EQ(OpenDescriptorCount(), descriptors);

    // A new name stays free.
    { FileWriter w = FileWriter::Open(dir / "new.dat", WriteWay::Replace); }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
}

// Two saves of one new name: the later one replaces what the first created.
TEST(FileWriter, TwoSavesOfANewNameBothSucceed) {
    TempFolder dir;
    FileWriter first = FileWriter::Open(dir / "new.dat", WriteWay::Replace);
    FileWriter second = FileWriter::Open(dir / "new.dat", WriteWay::Replace);
    first.Write("first");
    second.Write("second");
    first.Commit();
    EXPECT_EQ(ReadBytes(dir / "new.dat"), "first");
    second.Commit();
    EXPECT_EQ(ReadBytes(dir / "new.dat"), "second");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"new.dat"});
}

// Leftovers of saves that died before their rename: ours go at the next save
// of the same target; a running save's file, another target's and a file of
// the user's own that only looks alike stay.
TEST(FileWriter, StaleHiddenFilesOfTheTargetAreRemovedAtTheNextSave) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old");
    dir.Write(".log.dat.a1B2c3.novy", "dead save");
    dir.Write(".log.dat.Zz9Yy8.novy", "dead save");
    dir.Write(".log.dat.backup", "the user's own");
    dir.Write(".other.dat.a1B2c3.novy", "another target's");
    const bool previous = common::file_platform::AllowUnnamedFiles(false);
    FileWriter running = FileWriter::Open(dir / "log.dat", WriteWay::Replace);
    common::file_platform::AllowUnnamedFiles(previous);
    std::vector<std::string> before = Entries(dir.Path());
    EXPECT_EQ(before.size(), 4u) << "the dead ones gone, the running one there";

    WriteWholeFile(log, "new");
    EXPECT_EQ(Entries(dir.Path()), before) << "the running save keeps its file";
    running.Write("its own");
    running.Commit();
    EXPECT_EQ(ReadBytes(log), "its own");
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{".log.dat.backup", ".other.dat.a1B2c3.novy", "log.dat"}));
}

TEST(FileWriter, PermissionsOfTheReplacedFileAreKept) {
    TempFolder dir;
    const mode_t savedMask = ::umask(022);
    for (const unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        SCOPED_TRACE(mode);
        const std::string log = dir.Write("log.dat", "old");
        fs::permissions(log, static_cast<fs::perms>(mode));
        Replace(log, "new");
        EXPECT_EQ(Mode(log), mode);
    }
    // A name not taken yet gets what creating a file gives.
    Replace(dir / "fresh.dat", "new");
    EXPECT_EQ(Mode(dir / "fresh.dat"), 0644u);
    ::umask(077);
    Replace(dir / "private.dat", "new");
    EXPECT_EQ(Mode(dir / "private.dat"), 0600u);
    ::umask(savedMask);
}

// A link named as the file stays a link; the file it leads to is replaced,
// in its own folder.
TEST(FileWriter, LinksAreFollowedToTheFileTheyName) {
    TempFolder dir;
    fs::create_directories(dir / "data/real");
    const std::string real = dir.Write("data/real/log.dat", "old");
    fs::create_symlink("data/hop", dir / "log.lnk"); // relative to the link's folder
    fs::create_symlink("real/log.dat", dir / "data/hop");
    fs::create_symlink(dir / "data/real/log.dat", dir / "absolute.lnk");
    fs::create_symlink("data/real/future.dat", dir / "dangling.lnk");
    const std::vector<std::string> before = Entries(dir.Path());

    for (const char* link : {"log.lnk", "absolute.lnk"}) {
        SCOPED_TRACE(link);
        Replace(dir / link, link);
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(ReadBytes(real), link);
        EXPECT_EQ(Entries(dir.Path()), before);
    }
    Replace(dir / "dangling.lnk", "created");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.lnk"));
    EXPECT_EQ(ReadBytes(dir / "data/real/future.dat"), "created");

    // Relative names resolve against the current directory.
    const common::testing::ScopedCurrentDirectory inFolder(dir.Path());
    Replace("log.lnk", "relative");
    EXPECT_EQ(ReadBytes(real), "relative");
}

// What is no regular file is written in place, as the bytes come.
TEST(FileWriter, DevicesAndFifosAreWrittenInPlaceAndAFolderIsRefused) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("/dev/null", dir / "null.lnk");
    const std::vector<std::string> before = Entries(dir.Path());
    for (const std::string& name : {std::string("/dev/null"), dir / "null.lnk"})
        Replace(name, "gone");
    ExpectInOutError([&] { Replace(dir / "folder", "x"); }, 5, "File access denied");
    ExpectInOutError([&] { Replace(dir / "pipe", "x"); }, 6,
                     "Soubor je roura, ze které nikdo nečte.");
    EXPECT_EQ(Entries(dir.Path()), before);
}

TEST(FileWriter, RefusesWhatWritingTheFileWouldRefuse) {
    TempFolder dir;
    fs::create_symlink("loop.b", dir / "loop.a");
    fs::create_symlink("loop.a", dir / "loop.b");
    dir.Write("plain", "x");
    ExpectInOutError([] { FileWriter::Open("", WriteWay::Replace); }, 3, "Invalid filename");
    ExpectInOutError([] { FileWriter::Open(std::string("a\0b", 3), WriteWay::Replace); }, 3,
                     "Invalid filename");
    ExpectInOutError([&] { Replace(dir / "missing/log.dat", "x"); }, 3, "Invalid filename");
    ExpectInOutError([&] { Replace(dir / "plain/log.dat", "x"); }, 3, "Invalid filename");
    ExpectInOutError([&] { Replace(dir / "loop.a", "x"); }, 40, "I/O error 40");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"loop.a", "loop.b", "plain"}));
}

TEST(FileWriter, AReadOnlyFileIsRefusedAndAClosedFolderWritesInPlace) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files and folders";
    TempFolder dir;
    const std::string readOnly = dir.Write("read-only.dat", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    ExpectInOutError([&] { Replace(readOnly, "x"); }, 5, "File access denied");
    EXPECT_EQ(ReadBytes(readOnly), "kept");

    fs::create_directory(dir / "closed");
    const std::string inClosed = dir.Write("closed/log.dat", "old");
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    Replace(inClosed, "new, in place");
    EXPECT_EQ(ReadBytes(inClosed), "new, in place");
    ExpectInOutError([&] { Replace(dir / "closed/new.dat", "x"); }, 5, "File access denied");
    fs::permissions(dir / "closed", fs::perms::owner_all);
}

} // namespace

namespace {

common::Cancellation* cancelOnWrite = nullptr;

// The first write of file contents cancels the work, as the user's Zrušit
// would while it runs.
ssize_t CancellingWrite(int fd, const void* bytes, std::size_t count) {
    if (cancelOnWrite != nullptr)
        std::exchange(cancelOnWrite, nullptr)->Cancel();
    return ::write(fd, bytes, count);
}

struct CancelCase {
    const char* name;
    bool secondLink;  // in place, where the reservation is written past the old end
    bool cancelFirst; // before the save begins, else during its first write
};

class CancelledSave : public ::testing::TestWithParam<CancelCase> {};

// Wherever the cancel comes, the old file is whole: its bytes and its size,
// with nothing left beside it.
TEST_P(CancelledSave, LeavesTheOldFileWhole) {
    const CancelCase& c = GetParam();
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "the old contents");
    if (c.secondLink)
        fs::create_hard_link(log, dir / "second.dat");
    const std::vector<std::string> before = Entries(dir.Path());
    common::Cancellation cancellation;
    const common::ScopedCancellation scope(cancellation);
    if (c.cancelFirst)
        cancellation.Cancel();
    else
        cancelOnWrite = &cancellation;
    const common::SystemWrite previous = common::SetSystemWrite(&CancellingWrite);
    ExpectInOutError([&] { Replace(log, std::string(200000, 'n')); }, common::kCancelledCode,
                     "Operace byla zrušena.");
    common::SetSystemWrite(previous);
    cancelOnWrite = nullptr;
    EXPECT_EQ(ReadBytes(log), "the old contents");
    EXPECT_EQ(Entries(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Points, CancelledSave,
                         ::testing::Values(CancelCase{"BeforeBeside", false, true},
                                           CancelCase{"WhileWritingBeside", false, false},
                                           CancelCase{"BeforeInPlace", true, true},
                                           CancelCase{"AfterTheReservationInPlace", true, false}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) {
                             return std::string(info.param.name);
                         });

// A disk without flock or record locks: a lock file beside the work file
// stands in, held while the lock lives and gone with it.
TEST(FileLock, WithoutLocksOnTheDiskALockFileTakesTurns) {
    TempFolder dir;
    const bool previous = common::file_platform::AllowKernelLocks(false);
    const std::string work = dir / "temp.tmp";
    {
        const common::FileLock held = common::FileLock::Acquire(work, 100, "busy");
        EXPECT_TRUE(fs::exists(dir / ".temp.tmp.zamek"));
        ExpectInOutError([&] { common::FileLock::Acquire(work, 100, "busy"); }, 32, "busy");
    }
    EXPECT_FALSE(fs::exists(dir / ".temp.tmp.zamek"));
    { const common::FileLock again = common::FileLock::Acquire(work, 100, "busy"); }

    // One left by a process that no longer runs is no lock.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    dir.Write(".temp.tmp.zamek", "999999999 " + std::string(host) + "\n");
    { const common::FileLock stale = common::FileLock::Acquire(work, 100, "busy"); }
    EXPECT_FALSE(fs::exists(dir / ".temp.tmp.zamek"));
    common::file_platform::AllowKernelLocks(previous);
}

// The work file must be a regular file, and never the file it is copied into.
TEST(FileWriter, TheWorkFileIsARegularFileAndNotTheLog) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "temp.tmp").c_str(), 0600), 0);
    const std::string fifoName = dir / "temp.tmp";
    ExpectInOutError([&] { FileWriter::OpenWorkFile(fifoName, dir / "log.dat"); }, 5,
                     "Soubor " + fifoName +
                         " není obyčejný soubor (je to roura, zásuvka nebo zařízení); ukládání "
                         "ho nepoužije.");
    ExpectInOutError([&] { common::FileLock::Acquire(fifoName, 100, "busy"); }, 5,
                     "Soubor " + fifoName +
                         " není obyčejný soubor (je to roura, zásuvka nebo zařízení); ukládání "
                         "ho nepoužije.");
    fs::remove(fifoName);
    const std::string log = dir.Write("log.dat", "old log");
    fs::create_hard_link(log, dir / "temp.tmp");
    ExpectInOutError([&] { FileWriter::OpenWorkFile(dir / "temp.tmp", log); }, 32, "I/O error 32");
    EXPECT_EQ(ReadBytes(log), "old log");
}

} // namespace

namespace {

// A write beside the old file that failed leaves nothing whole to name: a
// commit after it says so instead of reporting a save.
TEST(FileWriter, ACommitAfterAFailedWriteIsNoSave) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old");
    FileWriter writer = FileWriter::Open(log, WriteWay::Replace);
    const common::SystemWrite previous = common::SetSystemWrite(
        [](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; });
    ExpectInOutError([&] { writer.Write("new"); }, 101, "Disk full");
    common::SetSystemWrite(previous);
    ExpectInOutError([&] { writer.Commit(); }, 103, "I/O error 103");
    EXPECT_EQ(ReadBytes(log), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
}

} // namespace
