/*
 * Checks that new contents go to a dot-named file beside the target and appear under the real name
 * at Commit. Begin decides the course: a regular file or a free name yields a descriptor to write
 * to, a device, pipe or folder reports InPlace, and an unusable name raises an I/O error. The
 * tests work in a TempFolder and compare its listing with an expected one, so a forgotten
 * temporary file shows up as an extra name. The umask and current directory belong to the whole
 * process, so tests that change them put them back.
 */
#include "common/file_replacement.h"

#include "common/exceptions.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using common::testing::ExpectInOutError;

namespace fs = std::filesystem;
using common::EInOutError;
using common::FileReplacement;
using common::testing::OpenDescriptorCount;
using common::testing::ReadBytes;
using common::testing::TempFolder;

// A short write counts as a failure; there is no retry. ASSERT_EQ returns from this helper alone,
// so the calling test carries on after a failure.
void WriteAll(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Every entry of a folder, recursively, links as links: shows leftovers.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator does not descend into links to folders, so a link adds one name and a link
    // cycle cannot trap it.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    // Directory order is unspecified; sorting makes two listings comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows links, so this is the mode of the file a link leads to. The mask drops the file
// type and keeps the permission, set-id and sticky bits.
unsigned Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Replaces name with bytes and commits.
void Replace(const std::string& name, const std::string& bytes) {
    FileReplacement r = FileReplacement::Begin(name);
    ASSERT_FALSE(r.InPlace());
    WriteAll(r.Descriptor(), bytes);
    r.Commit();
}

TEST(FileReplacement, TheOldFileStaysUntilTheCommit) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old log\r\n");
    FileReplacement r = FileReplacement::Begin(log);
    ASSERT_FALSE(r.InPlace());
    EXPECT_EQ(fs::path(r.NewFile()).parent_path(), fs::path(dir.Path())) << "beside the file";
    // rfind with position 0 can match at the start alone, so this is a prefix test; the rest of
    // the name is left open.
    EXPECT_EQ(fs::path(r.NewFile()).filename().string().rfind(".log.dat.", 0), 0u);
    WriteAll(r.Descriptor(), "new log\r\n");
    EXPECT_EQ(ReadBytes(log), "old log\r\n");
    r.Commit();
    EXPECT_EQ(ReadBytes(log), "new log\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
    // After a commit, both calls must leave the target alone; a Discard that still removed
    // something could lose the new log.
    r.Commit(); // once is enough
    r.Discard();
    EXPECT_EQ(ReadBytes(log), "new log\r\n");
}

TEST(FileReplacement, AnUncommittedReplacementLeavesNoTrace) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old log\r\n");
    // Counted before Begin, so a descriptor still open after the block makes the later count
    // higher.
    const int descriptors = OpenDescriptorCount();
    {
        FileReplacement r = FileReplacement::Begin(log);
        WriteAll(r.Descriptor(), "half a new l");
        // Ownership passes to moved, whose destructor at the end of the block must delete the file
        // and close the descriptor.
        FileReplacement moved = std::move(r); // the moved-from one removes nothing
        r.Discard(); // NOLINT(bugprone-use-after-move): what a moved-from one does is the point
        EXPECT_TRUE(fs::exists(moved.NewFile()));
    }
    EXPECT_EQ(ReadBytes(log), "old log\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
    EXPECT_EQ(OpenDescriptorCount(), descriptors);

    // A new name stays free.
    { FileReplacement r = FileReplacement::Begin(dir / "new.dat"); }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});
}

TEST(FileReplacement, PermissionsOfTheReplacedFileAreKept) {
    TempFolder dir;
    const mode_t savedMask = ::umask(022);
    // None of these modes equals the 0644 a newly created file would get, so a replacement that
    // forgot to copy the mode fails every round. All let the owner write, which the next round's
    // dir.Write needs.
    for (const unsigned mode : {0600u, 0640u, 0604u, 0755u}) {
        SCOPED_TRACE(mode);
        const std::string log = dir.Write("log.dat", "old");
        fs::permissions(log, static_cast<fs::perms>(mode));
        Replace(log, "new");
        EXPECT_EQ(Mode(log), mode);
    }
    // A name not taken yet gets what creating a file gives.
    Replace(dir / "fresh.dat", "new");
    // 0666 & ~022 = 0644; under the mask 077 below, the same sum gives 0600.
    EXPECT_EQ(Mode(dir / "fresh.dat"), 0644u);
    ::umask(077);
    Replace(dir / "private.dat", "new");
    EXPECT_EQ(Mode(dir / "private.dat"), 0600u);
    ::umask(savedMask);
}

// A link named as the file stays a link; the file it leads to is replaced,
// in its own folder.
TEST(FileReplacement, LinksAreFollowedToTheFileTheyName) {
    TempFolder dir;
    fs::create_directories(dir / "data/real");
    const std::string real = dir.Write("data/real/log.dat", "old");
    fs::create_symlink("data/hop", dir / "log.lnk"); // relative to the link's folder
    // log.lnk leads to data/hop, and its text real/log.dat counts from data, giving
    // data/real/log.dat. Resolved from the top folder it would name a missing real/log.dat.
    fs::create_symlink("real/log.dat", dir / "data/hop");
    fs::create_symlink(dir / "data/real/log.dat", dir / "absolute.lnk");
    fs::create_symlink("data/real/future.dat", dir / "dangling.lnk");
    const std::vector<std::string> before = Entries(dir.Path());

    for (const char* link : {"log.lnk", "absolute.lnk"}) {
        SCOPED_TRACE(link);
        FileReplacement r = FileReplacement::Begin(dir / link);
        EXPECT_EQ(fs::canonical(r.Target()), fs::canonical(real));
        // The link's own name serves as contents, so the bytes differ between rounds and a commit
        // that did nothing is noticed.
        WriteAll(r.Descriptor(), link);
        r.Commit();
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(ReadBytes(real), link);
        EXPECT_EQ(Entries(dir.Path()), before);
    }
    Replace(dir / "dangling.lnk", "created");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.lnk"));
    EXPECT_EQ(ReadBytes(dir / "data/real/future.dat"), "created");

    // Relative names resolve against the current directory.
    const common::testing::ScopedCurrentDirectory inFolder(dir.Path());
    // The guard is declared after dir and so destroyed first: the process leaves the folder before
    // it is removed.
    Replace("log.lnk", "relative");
    EXPECT_EQ(ReadBytes(real), "relative");
}

// What is no regular file is written as before, by the caller itself.
TEST(FileReplacement, DevicesFifosAndFoldersAreWrittenInPlace) {
    TempFolder dir;
    // Nothing reads this pipe, so a blocking open for writing inside Begin would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("/dev/null", dir / "null.lnk");
    const std::vector<std::string> before = Entries(dir.Path());
    for (const std::string& name :
         {std::string("/dev/null"), dir / "pipe", dir / "folder", dir / "null.lnk"}) {
        SCOPED_TRACE(name);
        FileReplacement r = FileReplacement::Begin(name);
        EXPECT_TRUE(r.InPlace());
        EXPECT_EQ(r.Descriptor(), -1);
        r.Commit();
    }
    EXPECT_EQ(Entries(dir.Path()), before);
}

TEST(FileReplacement, RefusesWhatWritingTheFileWouldRefuse) {
    TempFolder dir;
    fs::create_symlink("loop.b", dir / "loop.a");
    fs::create_symlink("loop.a", dir / "loop.b");
    dir.Write("plain", "x");
    ExpectInOutError([] { FileReplacement::Begin(""); }, 3, "Invalid filename");
    // The explicit length keeps the NUL inside the name; without it the string would end at "a", a
    // valid name.
    ExpectInOutError([] { FileReplacement::Begin(std::string("a\0b", 3)); }, 3, "Invalid filename");
    ExpectInOutError([&] { FileReplacement::Begin(dir / "missing/log.dat"); }, 3,
                     "Invalid filename");
    ExpectInOutError([&] { FileReplacement::Begin(dir / "plain/log.dat"); }, 3, "Invalid filename");
    // 40 is ELOOP on Linux, reported under its own number, unlike the missing folder and the file
    // used as a folder, which both become 3.
    ExpectInOutError([&] { FileReplacement::Begin(dir / "loop.a"); }, 40, "I/O error 40");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"loop.a", "loop.b", "plain"}));
}

TEST(FileReplacement, AReadOnlyFileIsRefusedAndAClosedFolderWritesInPlace) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files and folders";
    TempFolder dir;
    const std::string readOnly = dir.Write("read-only.dat", "kept");
    // The folder stays writable, so a new file could be made beside this one; the refusal has to
    // come from the file's own mode.
    fs::permissions(readOnly, fs::perms::owner_read);
    ExpectInOutError([&] { FileReplacement::Begin(readOnly); }, 5, "File access denied");
    EXPECT_EQ(ReadBytes(readOnly), "kept");

    fs::create_directory(dir / "closed");
    const std::string inClosed = dir.Write("closed/log.dat", "old");
    // Without write permission on the folder no file can be created in it, yet the existing
    // log.dat can still be opened for writing. Hence InPlace for that one and error 5 for a new
    // name.
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(FileReplacement::Begin(inClosed).InPlace());
    ExpectInOutError([&] { FileReplacement::Begin(dir / "closed/new.dat"); }, 5,
                     "File access denied");
    // TempFolder's destructor cannot delete log.dat from a folder closed to writing, and it
    // ignores the error, so the folder would stay behind.
    fs::permissions(dir / "closed", fs::perms::owner_all);
}

} // namespace
