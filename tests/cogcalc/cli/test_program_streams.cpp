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

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

const ProgramOutput kOutput{kExitFailed, std::string(100000, 'o') + "\n",
                            "cogcalc-cli: Analýza selhala.\n"};

TEST(ProgramStreams, OutputThenMessagesAndTheStatus) {
    TempFolder folder;
    {
        const Descriptor out(::open((folder / "out").c_str(), O_WRONLY | O_CREAT, 0600));
        const Descriptor err(::open((folder / "err").c_str(), O_WRONLY | O_CREAT, 0600));
        EXPECT_EQ(WriteProgramOutput(kOutput, out.get(), err.get()), kExitFailed);
    }
    EXPECT_EQ(ReadBytes(folder / "out"), kOutput.out);
    EXPECT_EQ(ReadBytes(folder / "err"), kOutput.err);
}

// A full disk and a closed stream: the output is lost, and said to be.
TEST(ProgramStreams, AFailedWriteOfTheOutputIsReported) {
    TempFolder folder;
    const struct {
        const char* name;
        int out;
        const char* why;
    } cases[] = {
        {"Full", ::open("/dev/full", O_WRONLY), "Disk je plný."},
        {"Closed", 1000, "Soubor není otevřen."},
    };
    for (const auto& c : cases) {
        const Descriptor out(c.out);
        const std::string errName = folder / c.name;
        {
            const Descriptor err(::open(errName.c_str(), O_WRONLY | O_CREAT, 0600));
            EXPECT_EQ(WriteProgramOutput(kOutput, out.get(), err.get()), kExitUsage) << c.name;
        }
        EXPECT_EQ(ReadBytes(errName),
                  kOutput.err + "cogcalc-cli: Výstup se nepodařilo zapsat: " + c.why + "\n")
            << c.name;
    }
}

} // namespace
} // namespace cogcalc
