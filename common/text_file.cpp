#include "common/text_file.h"

#include "common/exceptions.h"
#include "common/open_retrying.h"
#include "common/os_error.h"
#include "common/windows1250.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace common {
namespace {

constexpr int kInvalidFilename = 3;
constexpr int kFileNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

[[noreturn]] void ThrowNoWriter() {
    throw EInOutError(InOutErrorCode(ENXIO), "Soubor je roura, do které nikdo nezapisuje.");
}

[[noreturn]] void ThrowTimedOut() {
    throw EInOutError(InOutErrorCode(ETIMEDOUT),
                      "Soubor neposlal žádná data, čtení bylo po 2 s vzdáno.");
}

bool FolderOfNameExists(const std::string& name) {
    std::string path = name;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The system says ENOENT both for a missing file and for a missing folder on
// its path; the user is told which.
[[noreturn]] void ThrowOpenError(int err, const std::string& name) {
    if (err == ENOENT && !FolderOfNameExists(name))
        throw EInOutError(kInvalidFilename);
    ThrowInOutError(err);
}

} // namespace

TextFile TextFile::OpenForReading(const std::string& fileName) {
    CheckFileName(fileName);
    const int fd = OpenRetrying(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        ThrowOpenError(errno, fileName);
    TextFile file(fd);
    // Linux opens a folder for reading; it is no file.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowInOutError(errno);
    if (S_ISDIR(st.st_mode))
        ThrowInOutError(EISDIR);
    // Reading a FIFO whose writer is gone or never came gives the end of the
    // file at once; that is no file to load.
    if (S_ISFIFO(st.st_mode) && !file.FillReadBuffer())
        ThrowNoWriter();
    return file;
}

TextFile TextFile::OpenStandardInput() {
    const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        ThrowInOutError(errno);
    TextFile file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowInOutError(errno);
    if (S_ISDIR(st.st_mode))
        ThrowInOutError(EISDIR);
    return file;
}

TextFile TextFile::CreateForWriting(const std::string& fileName) {
    return TextFile(FileWriter::Open(fileName, WriteWay::Overwrite));
}

TextFile TextFile::CreateReplacing(const std::string& fileName) {
    return TextFile(FileWriter::Open(fileName, WriteWay::Replace));
}

TextFile::TextFile(FileWriter writer) : mode_(Mode::Write), writer_(std::move(writer)) {
    buffer_.reserve(kWriteBufferSize);
}

TextFile::TextFile(TextFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), mode_(other.mode_), buffer_(std::move(other.buffer_)),
      readPos_(other.readPos_), atEnd_(other.atEnd_), waitLeft_(other.waitLeft_),
      writer_(std::exchange(other.writer_, std::nullopt)) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        CloseSilently();
        fd_ = std::exchange(other.fd_, -1);
        mode_ = other.mode_;
        buffer_ = std::move(other.buffer_);
        readPos_ = other.readPos_;
        atEnd_ = other.atEnd_;
        waitLeft_ = other.waitLeft_;
        writer_ = std::exchange(other.writer_, std::nullopt);
    }
    return *this;
}

TextFile::~TextFile() {
    CloseSilently();
}

void TextFile::RequireOpen(Mode mode) const {
    if (!IsOpen())
        throw EInOutError(kFileNotOpen);
    if (mode_ != mode)
        throw EInOutError(mode == Mode::Read ? kNotOpenForInput : kNotOpenForOutput);
}

bool TextFile::FillReadBuffer() {
    buffer_.resize(kReadChunk);
    readPos_ = 0;
    ssize_t n;
    for (;;) {
        n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n >= 0 || (errno != EINTR && errno != EAGAIN))
            break;
        if (errno == EINTR)
            continue;
        if (!WaitUntilReady(POLLIN)) {
            buffer_.clear();
            ThrowTimedOut();
        }
    }
    if (n < 0) {
        const int err = errno;
        buffer_.clear();
        ThrowInOutError(err);
    }
    buffer_.resize(static_cast<std::size_t>(n));
    if (n == 0)
        atEnd_ = true;
    return n > 0;
}

int TextFile::PeekByte() {
    if (readPos_ == buffer_.size() && (atEnd_ || !FillReadBuffer()))
        return -1;
    return static_cast<unsigned char>(buffer_[readPos_]);
}

bool TextFile::WaitUntilReady(short events) {
    using Clock = std::chrono::steady_clock;
    while (waitLeft_ > 0) {
        pollfd ready{fd_, events, 0};
        const Clock::time_point start = Clock::now();
        const int status = ::poll(&ready, 1, waitLeft_);
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        waitLeft_ -= static_cast<int>(std::min<long long>(waited, waitLeft_));
        if (status > 0)
            return true; // ready, or a hang-up or error the next call reports
        if (status == 0)
            waitLeft_ = 0;
        else if (errno != EINTR)
            return true;
    }
    return false;
}

// The bytes of the buffer are taken a run at a time, up to the next LF: a
// long file is read at the speed of memchr, not of a byte loop.
bool TextFile::ReadLineInto(std::string* kept, std::size_t maxBytes) {
    std::size_t count = 0;
    bool textEnded = false; // by a Ctrl-Z: the rest of the line is skipped
    while (PeekByte() >= 0) {
        const std::string_view rest = std::string_view(buffer_).substr(readPos_);
        const std::size_t lf = std::min(rest.find('\n'), rest.size());
        if (lf > maxBytes - count) {
            readPos_ += maxBytes - count + 1; // the byte that passes the bound
            return false;
        }
        count += lf;
        readPos_ += lf;
        if (kept && !textEnded) {
            // CRs are dropped; a Ctrl-Z ends the text.
            std::size_t start = 0;
            std::size_t i = 0;
            for (; i < lf; ++i) {
                const char c = rest[i];
                if (c != '\r' && c != static_cast<char>(kCtrlZ))
                    continue;
                kept->append(rest.substr(start, i - start));
                start = i + 1;
                if (c != '\r') {
                    textEnded = true;
                    break;
                }
            }
            if (!textEnded)
                kept->append(rest.substr(start, lf - start));
        }
        if (lf < rest.size()) {
            ++readPos_;
            break;
        }
    }
    return true;
}

std::string TextFile::ReadLine() {
    RequireOpen(Mode::Read);
    std::string bytes;
    ReadLineInto(&bytes, kUnbounded);
    return Windows1250ToUtf8(bytes);
}

std::optional<std::string> TextFile::ReadLine(std::size_t maxBytes) {
    RequireOpen(Mode::Read);
    std::string bytes;
    if (!ReadLineInto(&bytes, maxBytes))
        return std::nullopt;
    return Windows1250ToUtf8(bytes);
}

bool TextFile::SkipLine(std::size_t maxBytes) {
    RequireOpen(Mode::Read);
    return ReadLineInto(nullptr, maxBytes);
}

std::string TextFile::ReadChar() {
    RequireOpen(Mode::Read);
    const int b = PeekByte();
    if (b < 0 || b == kCtrlZ)
        return std::string(kEndOfFileChar);
    ++readPos_;
    return Windows1250ToUtf8(std::string(1, static_cast<char>(b)));
}

bool TextFile::Eof() {
    RequireOpen(Mode::Read);
    const int b = PeekByte();
    return b < 0 || b == kCtrlZ;
}

void TextFile::WriteLine(std::string_view utf8) {
    RequireOpen(Mode::Write);
    std::string bytes = Utf8ToWindows1250(utf8);
    bytes += "\r\n";
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t take = std::min(rest.size(), kWriteBufferSize - buffer_.size());
        buffer_.append(rest.substr(0, take));
        rest.remove_prefix(take);
        if (buffer_.size() == kWriteBufferSize)
            Flush();
    }
}

// The buffer is gone after a failed write too: its bytes cannot be placed
// after a gap, and a retry at close would only fail again.
void TextFile::Flush() {
    const std::string pending = std::exchange(buffer_, std::string());
    buffer_.reserve(kWriteBufferSize);
    writer_->Write(pending);
}

void TextFile::Close() {
    if (writer_) {
        // A closed file stays closed even when closing fails; a replacing
        // writer that fails removes its new file itself.
        std::optional<FileWriter> writer = std::exchange(writer_, std::nullopt);
        if (!buffer_.empty()) {
            const std::string pending = std::exchange(buffer_, std::string());
            writer->Write(pending);
        }
        writer->Commit();
        return;
    }
    if (fd_ < 0)
        return;
    const int fd = std::exchange(fd_, -1);
    buffer_.clear();
    // Linux releases the descriptor even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowInOutError(errno);
}

// An unfinished replacement must not take the file's name; a file created
// for writing gets what was buffered, as far as it goes.
void TextFile::CloseSilently() noexcept {
    if (writer_) {
        std::optional<FileWriter> writer = std::exchange(writer_, std::nullopt);
        const std::string pending = std::exchange(buffer_, std::string());
        if (writer->Way() == WriteWay::Replace)
            return; // discarded as it goes
        try {
            writer->Write(pending);
            writer->Commit();
        } catch (...) {
        }
        return;
    }
    if (fd_ < 0)
        return;
    ::close(std::exchange(fd_, -1));
    buffer_.clear();
}

} // namespace common
