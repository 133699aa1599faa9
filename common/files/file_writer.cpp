#include "common/files/file_writer.h"

#include "common/errors/exceptions.h"
#include "common/files/cancellation.h"

#include <utility>

namespace common {
namespace {

namespace fp = file_platform;

constexpr int kFileNotOpen = 103;
constexpr int kSharingViolation = 32;
// Written in pieces, so that a cancel is heard between them.
constexpr std::size_t kWriteChunk = 1 << 16;

} // namespace

FileWriter FileWriter::Open(const std::string& fileName, WriteWay way) {
    CheckFileName(fileName);
    ThrowIfCancelled();
    FileWriter writer;
    writer.way_ = way;
    writer.target_ = fp::Inspect(fileName);
    const fp::Target& target = writer.target_;
    if (way == WriteWay::Overwrite || target.kind == fp::TargetKind::Other) {
        writer.handle_ = fp::OpenInPlace(target, true);
        writer.mode_ = Mode::Stream;
        return writer;
    }
    if ((target.kind == fp::TargetKind::Missing && !target.viaLink) || target.replaceable) {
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

FileWriter FileWriter::OpenWorkFile(const std::string& fileName, const std::string& keptApart) {
    CheckFileName(fileName);
    ThrowIfCancelled();
    FileWriter writer;
    writer.way_ = WriteWay::Overwrite;
    writer.mode_ = Mode::Stream;
    writer.target_.path = fileName;
    writer.target_.kind = fp::TargetKind::Regular;
    writer.handle_ = fp::OpenWorkFile(fileName);
    // Emptying a work file that is the log itself (a hard or symbolic link)
    // would destroy the old log before a byte of the new one exists.
    if (fp::SameFile(writer.handle_, keptApart))
        throw EInOutError(kSharingViolation);
    fp::Truncate(writer.handle_, 0);
    return writer;
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : way_(other.way_), mode_(other.mode_), target_(std::move(other.target_)),
      handle_(std::exchange(other.handle_, fp::kNoHandle)),
      newFile_(std::exchange(other.newFile_, fp::NewFile{})), heldBack_(std::move(other.heldBack_)),
      waitLeft_(other.waitLeft_), failed_(other.failed_) {}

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
        failed_ = other.failed_;
    }
    return *this;
}

FileWriter::~FileWriter() {
    Discard();
}

void FileWriter::Write(std::string_view bytes) {
    if (!IsOpen())
        throw EInOutError(kFileNotOpen);
    if (mode_ == Mode::HeldBack) {
        heldBack_.append(bytes);
        return;
    }
    const fp::Handle handle = mode_ == Mode::Beside ? newFile_.handle : handle_;
    try {
        while (!bytes.empty()) {
            ThrowIfCancelled();
            const std::string_view chunk = bytes.substr(0, kWriteChunk);
            fp::Write(handle, chunk, waitLeft_);
            bytes.remove_prefix(chunk.size());
        }
    } catch (const EInOutError&) {
        if (mode_ == Mode::Beside) {
            Discard();
            failed_ = true;
        }
        throw;
    }
}

void FileWriter::Commit() {
    if (failed_)
        throw EInOutError(kFileNotOpen);
    if (!IsOpen())
        return;
    try {
        if (mode_ == Mode::Beside) {
            ThrowIfCancelled();
            fp::Publish(newFile_, target_);
            return;
        }
        if (mode_ == Mode::HeldBack)
            CommitInPlace();
        fp::Close(std::exchange(handle_, fp::kNoHandle));
    } catch (const EInOutError&) {
        Discard();
        throw;
    }
}

// Reserved first, so that a full disk or a size limit leaves the old
// contents; the last chance to stop is before they are touched.
void FileWriter::CommitInPlace() {
    ThrowIfCancelled();
    // The bytes past the old end go in even where the room could be
    // reserved: a size limit (ulimit -f) is heard only by a write.
    fp::Reserve(handle_, heldBack_.size());
    const std::uint64_t oldSize = fp::ReserveByWriting(handle_, heldBack_, waitLeft_);
    try {
        ThrowIfCancelled();
    } catch (const EInOutError&) {
        fp::Truncate(handle_, oldSize);
        throw;
    }
    fp::Write(handle_, heldBack_, waitLeft_);
    fp::Truncate(handle_, heldBack_.size());
    fp::Flush(handle_);
    heldBack_.clear();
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
