// The Windows side of the file code (file_platform_windows.cpp,
// file_reading_windows.cpp), run under Wine: replacing whole, UTF-16 names,
// the refusals that keep a save from waiting on a device, and the save lock.
#include "common/errors/exceptions.h"
#include "common/files/file_writer.h"
#include "common/files/text_file.h"
#include "common/text/wide_text.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::EInOutError;
using common::FileLock;
using common::FileWriter;
using common::TextFile;
using common::WriteWay;
using common::testing::ReadBytes;
using common::testing::TempFolder;

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(common::WideFromUtf8(folder))))
        names.push_back(common::Utf8FromWide(entry.path().filename().wstring()));
    std::sort(names.begin(), names.end());
    return names;
}

// The failure an action raises: its code and message; code -1 when none.
struct Raised {
    int code = -1;
    std::string message;
};

Raised RaisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& e) {
        return {e.code(), e.what()};
    }
    return {};
}

std::string ReadAll(const std::string& name) {
    TextFile file = TextFile::OpenForReading(name);
    std::string text;
    while (!file.Eof())
        text += file.ReadLine() + "\n";
    file.Close();
    return text;
}

void WriteLog(const std::string& name, const std::string& line) {
    TextFile file = TextFile::CreateReplacing(name);
    file.WriteLine(line);
    file.Close();
}

TEST(WindowsFiles, AReplacedFileIsOldUntilTheCommitAndNothingIsLeftBeside) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old log\r\n");
    FileWriter w = FileWriter::Open(log, WriteWay::Replace);
    w.Write("new log\r\n");
    EXPECT_EQ(ReadBytes(log), "old log\r\n");
    EXPECT_EQ(Entries(dir.Path()).size(), 2u) << "the new file beside the old one";
    w.Commit();
    EXPECT_EQ(ReadBytes(log), "new log\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"log.dat"});

    // A new name, and one that is discarded.
    WriteLog(dir / "new.dat", "first");
    EXPECT_EQ(ReadBytes(dir / "new.dat"), "first\r\n");
    { FileWriter discarded = FileWriter::Open(log, WriteWay::Replace); }
    EXPECT_EQ(ReadBytes(log), "new log\r\n");
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"log.dat", "new.dat"}));
}

// The name goes to Windows as UTF-16, whatever the code page: the Czech
// letters of the name survive the round trip, and the file's bytes are
// Windows-1250 as everywhere.
TEST(WindowsFiles, NamesWithCzechLettersAreWrittenAndReadWhole) {
    TempFolder dir;
    const std::string name = dir / "Zavěšení č. 1 – Šťáva.dat";
    WriteLog(name, "Těžiště");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Zavěšení č. 1 – Šťáva.dat"});
    EXPECT_EQ(ReadAll(name), "Těžiště\n");
    std::ifstream in(fs::path(common::WideFromUtf8(name)), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "T\xEC\x9Ei\x9At\xEC\r\n");
}

TEST(WindowsFiles, MissingFilesAndFoldersAndReadOnlyFilesGiveTheTablesCodes) {
    TempFolder dir;
    const std::string readOnly = dir.Write("read-only.dat", "kept\r\n");
    ASSERT_TRUE(
        ::SetFileAttributesW(common::WideFromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine run by the superuser writes read-only files, as Linux does.
    HANDLE probe = ::CreateFileW(common::WideFromUtf8(readOnly).c_str(), GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool readOnlyHolds = probe == INVALID_HANDLE_VALUE;
    if (!readOnlyHolds)
        ::CloseHandle(probe);
    const struct {
        const char* name;
        std::function<void()> action;
        int code;
        const char* message;
    } cases[] = {
        {"read a missing file", [&] { ReadAll(dir / "none.dat"); }, 2, "File not found"},
        {"read in a missing folder", [&] { ReadAll(dir / "none/x.dat"); }, 3, "Invalid filename"},
        {"write in a missing folder", [&] { WriteLog(dir / "none/x.dat", "x"); }, 3,
         "Invalid filename"},
        {"replace a read-only file", [&] { WriteLog(readOnly, "new"); }, 5, "File access denied"},
        {"read a folder", [&] { ReadAll(dir.Path()); }, 5, "File access denied"},
        {"replace a folder", [&] { WriteLog(dir.Path(), "x"); }, 5, "File access denied"},
    };
    for (const auto& c : cases) {
        if (!readOnlyHolds && c.name == std::string("replace a read-only file"))
            continue;
        const Raised raised = RaisedBy(c.action);
        EXPECT_EQ(raised.code, c.code) << c.name;
        EXPECT_EQ(raised.message, c.message) << c.name;
    }
    if (readOnlyHolds) {
        EXPECT_EQ(ReadBytes(readOnly), "kept\r\n");
    }
    ::SetFileAttributesW(common::WideFromUtf8(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A console, a device or a pipe may never answer: such a name is refused at
// once, read or written, and no file of that name appears.
TEST(WindowsFiles, DevicesAndPipesAreRefusedWithoutWaiting) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\mechcalc-test-" + std::to_wstring(::GetCurrentProcessId());
    HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 512,
                                     512, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    TempFolder dir;
    const std::string names[] = {"CON", "nul.dat", dir / "COM1.txt", "CONOUT$",
                                 common::Utf8FromWide(pipeName)};
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const Raised written = RaisedBy([&] { WriteLog(name, "x"); });
        const Raised read = RaisedBy([&] { ReadAll(name); });
        const Raised overwritten = RaisedBy([&] {
            TextFile file = TextFile::CreateForWriting(name);
            file.Close();
        });
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(1)) << name;
        for (const Raised& r : {written, read, overwritten}) {
            EXPECT_EQ(r.code, 6) << name;
            EXPECT_NE(r.message.find("zařízení nebo roura"), std::string::npos)
                << name << ": " << r.message;
        }
    }
    EXPECT_TRUE(Entries(dir.Path()).empty());
    ::CloseHandle(pipe);
}

// One save at a time per folder. The lock does not keep the save that holds
// it from writing the locked file.
TEST(WindowsFiles, TheSaveLockRefusesASecondSaveAndLetsItsOwnerWrite) {
    TempFolder dir;
    const std::string work = dir / "temp.tmp";
    FileLock held = FileLock::Acquire(work, 100, "busy");
    {
        TextFile file = TextFile::CreateForWriting(work);
        file.WriteLine("the work file");
        file.Close();
    }
    EXPECT_EQ(ReadBytes(work), "the work file\r\n");

    const auto start = std::chrono::steady_clock::now();
    const Raised second = RaisedBy([&] { FileLock other = FileLock::Acquire(work, 300, "busy"); });
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(second.code, 32);
    EXPECT_EQ(second.message, "busy");
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(3));

    { FileLock released = std::move(held); }
    EXPECT_EQ(RaisedBy([&] { FileLock again = FileLock::Acquire(work, 100, "busy"); }).code, -1);
}

// Leftovers of saves that died: ours go at the next save of the same target;
// the file of a save that still runs, another target's and a look-alike of
// the user's stay.
TEST(WindowsFiles, StaleNewFilesOfTheTargetAreRemovedAtTheNextSave) {
    TempFolder dir;
    const std::string log = dir.Write("log.dat", "old");
    dir.Write(".log.dat.a1B2c3.novy", "dead save");
    dir.Write(".log.dat.backup", "the user's own");
    dir.Write(".other.dat.a1B2c3.novy", "another target's");
    FileWriter running = FileWriter::Open(log, WriteWay::Replace);
    const std::vector<std::string> during = Entries(dir.Path());
    EXPECT_EQ(during.size(), 4u) << "the dead one gone, the running one there";

    common::WriteWholeFile(log, "new");
    EXPECT_EQ(Entries(dir.Path()), during) << "the running save keeps its file";
    running.Write("its own");
    running.Commit();
    EXPECT_EQ(ReadBytes(log), "its own");
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{".log.dat.backup", ".other.dat.a1B2c3.novy", "log.dat"}));
}

} // namespace
