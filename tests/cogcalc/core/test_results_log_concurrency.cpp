// Two windows saving into one folder at once: two processes share temp.tmp.
#include "cogcalc/core/results_log.h"

#include "common/errors/exceptions.h"
#include "common/files/file_platform.h"
#include "common/files/file_writer.h"
#include "tests/common/child_process.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using cogcalc::LogSections;
using cogcalc::ResultCaptions;
using common::testing::ReadBytes;
using common::testing::TempFolder;

// Captions of two computations, long enough that the two saves overlap.
ResultCaptions Captions(char mark) {
    // Each line is 61 bytes, so 400 of them make 24,400 bytes, and the three long captions
    // together 73,200.
    const std::string line = std::string(60, mark) + "\n";
    std::string many;
    for (int i = 0; i < 400; ++i)
        many += line;
    // The mark is in every caption, so a piece of one save inside the other's log shows up in a
    // plain comparison.
    return {"T = (" + std::string(1, mark) + ")", many, many, many};
}

// The expected bytes come from the same save run alone in a fresh folder. The log name is
// relative, hence the change of directory.
std::string LogOf(const ResultCaptions& captions) {
    TempFolder dir;
    const common::testing::ScopedCurrentDirectory inFolder(dir.Path());
    cogcalc::SaveResultsLog(LogSections{}, captions, "log.dat");
    return ReadBytes(dir / "log.dat");
}

// A save in a child that waits at the barrier (a pipe the test closes), then
// tells "saved" or the failure. kernelLocks false: flock and record locks
// fail with ENOLCK, as on a network disk without a lock service.
pid_t StartSaver(const std::string& folder, const ResultCaptions& captions, const int barrier[2],
                 int& readEnd, bool kernelLocks = true) {
    return common::testing::StartChild(
        [&]() -> std::string {
            common::file_platform::AllowKernelLocks(kernelLocks);
            ::close(barrier[1]);
            // The child has just closed its copy of the write end. A copy left open here would
            // keep the read below from ever ending.
            char go;
            // Nothing is written to the pipe: the read returns 0 once the last write end is
            // closed, so neither the byte nor the count matters.
            [[maybe_unused]] const ssize_t n = ::read(barrier[0], &go, 1);
            ::chdir(folder.c_str());
            try {
                cogcalc::SaveResultsLog(LogSections{}, captions, "log.dat");
                return "saved";
            } catch (const common::EInOutError& e) {
                // Code and text travel back as the child's answer, so a failed save shows its
                // reason in the parent's EXPECT_EQ.
                return std::to_string(e.code()) + " " + e.what();
            }
        },
        readEnd);
}

struct LockCase {
    // Becomes the end of the test's name, so only letters, digits and underscores will do.
    const char* name;
    bool kernelLocks;
};

class TwoWindowsInOneFolder : public ::testing::TestWithParam<LockCase> {};

TEST_P(TwoWindowsInOneFolder, SavingAtOnceNeverMixesALog) {
    const ResultCaptions a = Captions('a');
    const ResultCaptions b = Captions('b');
    const std::string logA = LogOf(a);
    const std::string logB = LogOf(b);
    TempFolder dir;
    int mixed = 0;
    // The folder is kept between rounds, so from the second round on both savers meet an existing
    // log.dat.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int barrier[2];
        ASSERT_EQ(::pipe(barrier), 0);
        int endA = -1;
        int endB = -1;
        const pid_t pidA = StartSaver(dir.Path(), a, barrier, endA, GetParam().kernelLocks);
        const pid_t pidB = StartSaver(dir.Path(), b, barrier, endB, GetParam().kernelLocks);
        ::close(barrier[0]);
        ::close(barrier[1]); // both go
        // Both children must have ended before the log is read, or a save still running could pass
        // for a mixed one.
        const std::string toldA = common::testing::WaitForChild(pidA, endA).text;
        const std::string toldB = common::testing::WaitForChild(pidB, endB).text;
        EXPECT_EQ(toldA, "saved") << attempt;
        EXPECT_EQ(toldB, "saved") << attempt;
        const std::string log = ReadBytes(dir / "log.dat");
        // Either save may finish last, so both whole logs are right; a log with the start of one
        // and the end of the other counts as mixed.
        if (log != logA && log != logB)
            ++mixed;
    }
    EXPECT_EQ(mixed, 0) << "logs that hold neither save whole";
    EXPECT_FALSE(std::filesystem::exists(dir / ".temp.tmp.zamek")) << "a lock file left behind";
}

INSTANTIATE_TEST_SUITE_P(Locks, TwoWindowsInOneFolder,
                         ::testing::Values(LockCase{"flock", true},
                                           LockCase{"NoLocksOnTheDisk", false}),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             return std::string(info.param.name);
                         });

// The other window's save takes longer than the wait: this one is told, and
// touches neither file.
TEST(TwoWindowsInOneFolderWaiting, ASaveThatCannotWaitLongEnoughIsTold) {
    const ResultCaptions a = Captions('a');
    const std::string logA = LogOf(a);
    TempFolder dir;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    int endA = -1;
    const pid_t slow = common::testing::StartChild(
        [&]() -> std::string {
            ::close(started[0]);
            ::chdir(dir.Path().c_str());
            // Static, so that the hook below can reach it without a capture.
            static int signal = started[1];
            // The first write of the work file says so, then stalls.
            common::SetSystemWrite([](int fd, const void* bytes, std::size_t count) -> ssize_t {
                // The exchange leaves -1 behind, so only the first write signals and stalls; later
                // ones go straight through.
                if (signal >= 0) {
                    ::close(std::exchange(signal, -1));
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(common::kMaxWaitMilliseconds + 1000));
                }
                return ::write(fd, bytes, count);
            });
            cogcalc::SaveResultsLog(LogSections{}, a, "log.dat");
            return "saved";
        },
        endA);
    ::close(started[1]);
    char none;
    // End of file, not a byte, is the signal. It can arrive only because the parent has closed its
    // own write end above.
    ASSERT_EQ(::read(started[0], &none, 1), 0) << "the slow save has begun";
    ::close(started[0]);

    const common::testing::ScopedCurrentDirectory inFolder(dir.Path());
    const auto start = std::chrono::steady_clock::now();
    try {
        cogcalc::SaveResultsLog(LogSections{}, Captions('b'), "log.dat");
        ADD_FAILURE() << "the second save did not wait for the first";
    } catch (const common::EInOutError& e) {
        EXPECT_EQ(e.code(), 32);
        EXPECT_STREQ(e.what(), "Soubor temp.tmp právě ukládá jiné okno");
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(common::kMaxWaitMilliseconds));
    // The slow save stalls for 1000 ms beyond the wait, so a bound of 900 ms shows that this one
    // gave up before the other could finish.
    EXPECT_LT(waited, std::chrono::milliseconds(common::kMaxWaitMilliseconds + 900));
    EXPECT_EQ(common::testing::WaitForChild(slow, endA).text, "saved");
    // The slow save still completes after the refusal, and its log holds nothing of the second
    // one.
    EXPECT_EQ(ReadBytes(dir / "log.dat"), logA);
}

} // namespace
