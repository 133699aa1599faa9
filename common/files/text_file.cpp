#include "common/files/text_file.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/files/file_names.h"
#include "common/files/file_reading.h"
#include "common/text/windows1250.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace common {
namespace {

constexpr int kFileNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

[[noreturn]] void ThrowNoWriter() {
    throw EInOutError(InOutErrorCode(ENXIO), "Soubor je roura, do které nikdo nezapisuje.");
}

} // namespace

TextFile TextFile::OpenForReading(const std::string& fileName) {
    CheckFileName(fileName);
    const file_reading::Opened opened = file_reading::Open(fileName);
    TextFile file(opened.fd);
    // Reading a FIFO whose writer is gone or never came gives the end of the
    // file at once; that is no file to load.
    if (opened.pipe && !file.FillReadBuffer())
        ThrowNoWriter();
    return file;
}

TextFile TextFile::OpenStandardInput() {
    return TextFile(file_reading::OpenStandardInput());
}

TextFile TextFile::CreateForWriting(const std::string& fileName) {
    return TextFile(FileWriter::Open(fileName, WriteWay::Overwrite));
}

TextFile TextFile::CreateWorkFile(const std::string& fileName, const std::string& keptApart) {
    return TextFile(FileWriter::OpenWorkFile(fileName, keptApart));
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
    std::size_t n = 0;
    try {
        n = file_reading::Read(fd_, buffer_.data(), buffer_.size(), waitLeft_);
    } catch (const EInOutError&) {
        buffer_.clear();
        throw;
    }
    buffer_.resize(n);
    if (n == 0)
        atEnd_ = true;
    return n > 0;
}

int TextFile::PeekByte() {
    if (readPos_ == buffer_.size() && (atEnd_ || !FillReadBuffer()))
        return -1;
    return static_cast<unsigned char>(buffer_[readPos_]);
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
    file_reading::Close(fd);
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
    file_reading::CloseSilently(std::exchange(fd_, -1));
    buffer_.clear();
}

} // namespace common
