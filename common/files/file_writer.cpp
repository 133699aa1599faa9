#include "common/files/file_writer.h"

#include "common/errors/exceptions.h"
#include "common/text/utf8.h"

#include <utility>

namespace common {
namespace {

namespace fp = file_platform;

constexpr int kInvalidFilename = 3;
constexpr int kFileNotOpen = 103;
constexpr int kDiskFull = 101;

// A full disk while the new file stands beside the old one: the old one is
// kept, and the user learns what room the save needs.
[[noreturn]] void RethrowBeside(const EInOutError& error, const fp::Target& target) {
    if (error.code() == kDiskFull && target.kind == fp::TargetKind::Regular)
        throw EInOutError(
            kDiskFull,
            "Na disku není místo pro nový soubor vedle starého; starý soubor zůstal, jak byl.");
    throw error;
}

} // namespace

// A name is passed to the system whole or not at all: a NUL would cut it.
void CheckFileName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos ||
        Utf8Length(name) > static_cast<std::size_t>(kMaxFileNameLength))
        throw EInOutError(kInvalidFilename);
}

FileWriter FileWriter::Open(const std::string& fileName, WriteWay way) {
    CheckFileName(fileName);
    FileWriter writer;
    writer.way_ = way;
    writer.target_ = fp::Inspect(fileName);
    const fp::Target& target = writer.target_;
    if (way == WriteWay::Overwrite || target.kind == fp::TargetKind::Other) {
        writer.handle_ = fp::OpenInPlace(target, true);
        writer.mode_ = Mode::Stream;
        return writer;
    }
    if (target.kind == fp::TargetKind::Missing || target.replaceable) {
        fp::RemoveStaleNewFiles(target);
        writer.newFile_ = fp::CreateBeside(target);
        if (writer.newFile_.handle != fp::kNoHandle) {
            writer.mode_ = Mode::Beside;
            return writer;
        }
    }
    // Held back until Commit: the old contents stay until the room for the
    // new ones is reserved.
    writer.handle_ = fp::OpenInPlace(target, false);
    writer.mode_ = Mode::HeldBack;
    return writer;
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : way_(other.way_), mode_(other.mode_), target_(std::move(other.target_)),
      handle_(std::exchange(other.handle_, fp::kNoHandle)),
      newFile_(std::exchange(other.newFile_, fp::NewFile{})), heldBack_(std::move(other.heldBack_)),
      waitLeft_(other.waitLeft_) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        Discard();
        way_ = other.way_;
        mode_ = other.mode_;
        target_ = std::move(other.target_);
        handle_ = std::exchange(other.handle_, fp::kNoHandle);
        newFile_ = std::exchange(other.newFile_, fp::NewFile{});
        heldBack_ = std::move(other.heldBack_);
        waitLeft_ = other.waitLeft_;
    }
    return *this;
}

FileWriter::~FileWriter() {
    Discard();
}

void FileWriter::Write(std::string_view bytes) {
    if (!IsOpen())
        throw EInOutError(kFileNotOpen);
    switch (mode_) {
    case Mode::Stream:
        fp::Write(handle_, bytes, waitLeft_);
        return;
    case Mode::HeldBack:
        heldBack_.append(bytes);
        return;
    case Mode::Beside:
        try {
            fp::Write(newFile_.handle, bytes, waitLeft_);
        } catch (const EInOutError& error) {
            RethrowBeside(error, target_);
        }
        return;
    }
}

void FileWriter::Commit() {
    if (!IsOpen())
        return;
    try {
        if (mode_ == Mode::Beside) {
            fp::Publish(newFile_, target_);
            return;
        }
        if (mode_ == Mode::HeldBack) {
            // Reserved first, so that a full disk leaves the old contents.
            fp::Reserve(handle_, heldBack_.size());
            fp::Write(handle_, heldBack_, waitLeft_);
            fp::Truncate(handle_, heldBack_.size());
            fp::Flush(handle_);
            heldBack_.clear();
        }
        fp::Close(std::exchange(handle_, fp::kNoHandle));
    } catch (const EInOutError& error) {
        Discard();
        if (mode_ == Mode::Beside)
            RethrowBeside(error, target_);
        throw;
    }
}

void FileWriter::Discard() noexcept {
    if (newFile_.handle != fp::kNoHandle)
        fp::Abandon(newFile_);
    if (handle_ != fp::kNoHandle)
        fp::CloseSilently(std::exchange(handle_, fp::kNoHandle));
    heldBack_.clear();
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes) {
    FileWriter writer = FileWriter::Open(fileName, WriteWay::Replace);
    writer.Write(bytes);
    writer.Commit();
}

FileLock FileLock::Acquire(const std::string& fileName, int waitMilliseconds,
                           const std::string& busyMessage) {
    return FileLock(fp::Lock(fileName, waitMilliseconds, busyMessage));
}

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, fp::kNoHandle)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (handle_ != fp::kNoHandle)
            fp::Unlock(handle_);
        handle_ = std::exchange(other.handle_, fp::kNoHandle);
    }
    return *this;
}

FileLock::~FileLock() {
    if (handle_ != fp::kNoHandle)
        fp::Unlock(handle_);
}

} // namespace common
