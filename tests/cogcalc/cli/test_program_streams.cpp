/*
 * Checks how the program's output and messages reach file descriptors and which exit status
 * results. Output goes piece by piece through a DescriptorOutput, which remembers a failed write;
 * FinishProgram comes last, writes the messages and settles the status from that memory. Real
 * files in a temporary folder take the bytes and are read back afterwards.
 */
#include "cogcalc/cli/program_streams.h"

#include "tests/common/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace cogcalc {
namespace {

using common::testing::ReadBytes;
using common::testing::TempFolder;

// Owns a descriptor and closes it at the end of its scope. Copying is deleted because two owners
// would close the same number twice, and by then it could belong to another file.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // open() returns -1 on failure, which leaves nothing to close.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The failed status shows whether FinishProgram keeps it, as after a good write, or replaces it
// with kExitUsage, as after a lost one.
const ProgramOutput kOutput{kExitFailed, "", "cogcalc-cli: Analýza selhala.\n"};
const std::string kText(100000, 'o');

// The output as it comes, in pieces, then the messages and the status.
TEST(ProgramStreams, OutputThenMessagesAndTheStatus) {
    TempFolder folder;
    {
        const Descriptor outFd(::open((folder / "out").c_str(), O_WRONLY | O_CREAT, 0600));
        const Descriptor errFd(::open((folder / "err").c_str(), O_WRONLY | O_CREAT, 0600));
        DescriptorOutput out(outFd.get());
        out.Write(kText);
        out.Write("\n");
        EXPECT_EQ(out.Failure(), 0);
        EXPECT_EQ(FinishProgram(kOutput, out, errFd.get()), kExitFailed);
    }
    EXPECT_EQ(ReadBytes(folder / "out"), kText + "\n");
    EXPECT_EQ(ReadBytes(folder / "err"), kOutput.err);
}

// A full disk and a closed stream: the output is lost, and said to be; once
// a write failed nothing more is tried.
TEST(ProgramStreams, AFailedWriteOfTheOutputIsReported) {
    TempFolder folder;
    // The descriptors open as the array is built; each passes to a Descriptor in the loop, which
    // closes it. /dev/full opens normally but fails every write with "no space left".
    const struct {
        const char* name;
        int out;
        const char* why;
    } cases[] = {
        {"Full", ::open("/dev/full", O_WRONLY), "Disk je plný."},
        {"Closed", 1000, "Soubor není otevřen."},
    };
    for (const auto& c : cases) {
        const Descriptor outFd(c.out);
        const std::string errName = folder / c.name;
        DescriptorOutput out(outFd.get());
        out.Write(kText);
        const int failure = out.Failure();
        EXPECT_NE(failure, 0) << c.name;
        // A further write must leave the first failure in place, since its reason goes into the
        // message.
        out.Write("more");
        EXPECT_EQ(out.Failure(), failure);
        {
            const Descriptor errFd(::open(errName.c_str(), O_WRONLY | O_CREAT, 0600));
            EXPECT_EQ(FinishProgram(kOutput, out, errFd.get()), kExitUsage) << c.name;
        }
        // The program's own message comes first and is not lost; the line about the output follows
        // it.
        EXPECT_EQ(ReadBytes(errName),
                  kOutput.err + "cogcalc-cli: Výstup se nepodařilo zapsat: " + c.why + "\n")
            << c.name;
    }
}

} // namespace
} // namespace cogcalc
