// A text file of the calculators: the one way both programs touch files.
//
// A file is opened for reading (it must exist), created for writing (an
// existing one is emptied), or created replacing: written like a created
// file, but into a new file beside it that takes its name only when Close()
// succeeds, so that a failure anywhere leaves the old file as it was (see
// file_writer.h; a device or FIFO is written in place). The name is used
// unchanged (checked by file_names.h): at most 259 characters (counted in
// characters of the UTF-8 name; a longer one is refused, never cut short),
// relative names resolve against the current directory at the moment of
// opening, and an empty name names no file. Bytes of the file are characters
// of Windows-1250; the texts passed in and out are UTF-8 (see windows1250.h).
//
// Nothing waits for ever. Files are opened without blocking: a FIFO that no
// process writes is refused when it is opened for reading, one that no
// process reads when it is created for writing (code 6, with a Czech message
// saying so). A FIFO or device that is open at the other end but neither
// delivers nor takes bytes is given kMaxWaitMilliseconds in all, then the
// operation fails (code 110, a Czech message).
//
// Reading a line: the text up to LF; every CR is dropped (so CR LF and LF end
// a line alike, and a lone CR vanishes); a byte 26 (Ctrl-Z) ends the text of
// its line and the rest of that line is skipped. Past the end every line is "".
// A bounded read refuses a line of more than maxBytes bytes before its LF
// (CRs and the bytes after a Ctrl-Z count): it stops after maxBytes + 1 of
// them, so neither memory nor time grows with the line, nor with an endless
// file such as /dev/zero.
//
//   bytes                      ReadLine, ReadLine, ...
//   "a\r\nb\nc"                "a", "b", "c", "", ""
//   "a\rb\r"                   "ab", ""
//   "ab\x1A" "cd\nef"          "ab", "ef", ""
//
// Reading a character returns one byte of the file as its UTF-8 character
// (a 1-3 byte string; CR is "\r", LF is "\n"). At the end of the file, and at
// a byte 26, it returns kEndOfFileChar ("\x1A") without moving on. Eof() is
// true there too. Decoding a file character by character and encoding the
// reassembled text with WriteLine gives back the same bytes.
//
// Writing a line writes its text plus CR LF through a 128-byte buffer, which
// goes out to the file when it is full and when the file is closed.
//
// Every operation is checked at once; a failure raises EInOutError (codes in
// os_error.h; also 3 "Invalid filename" for an empty or over-long name or
// one holding a NUL byte, and for a missing folder on the path). Close()
// reports failures of the final write and of the close; the destructor closes
// silently, so a file is closed on every way out. No lock is taken: other
// processes are not kept from writing the file while it is open.
//
// Every write goes through the file writer (file_writer.h) and its one
// replaceable system write: tests make a disk fill up part-way with it.
//
// Misuse raises EInOutError too: reading a file created for writing (104),
// writing one opened for reading (105), any operation after Close (103).
#pragma once

#include "common/files/file_writer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::size_t kWriteBufferSize = 128;
inline constexpr std::string_view kEndOfFileChar = "\x1A";

class TextFile {
  public:
    static TextFile OpenForReading(const std::string& fileName);
    // Standard input as a file opened for reading, through a duplicate of
    // its descriptor (closing the file leaves standard input open). Reads
    // wait as the descriptor does: a pipe is read as long as its writer
    // writes. A folder is refused as by OpenForReading, a closed standard
    // input with code 9 (EBADF).
    static TextFile OpenStandardInput();
    static TextFile CreateForWriting(const std::string& fileName);
    static TextFile CreateReplacing(const std::string& fileName);
    // Created for writing as the work file of a save (FileWriter::OpenWorkFile):
    // a regular file only, never the file keptApart names.
    static TextFile CreateWorkFile(const std::string& fileName, const std::string& keptApart);

    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();

    std::string ReadLine();
    // nullopt for a line over the bound; the file then stands inside it.
    std::optional<std::string> ReadLine(std::size_t maxBytes);
    // Skips a line keeping nothing of it; false for a line over the bound.
    bool SkipLine(std::size_t maxBytes);
    std::string ReadChar();
    bool Eof();

    void WriteLine(std::string_view utf8);

    // Writes out what is buffered and closes; a closed file stays closed
    // even when this raises. Closing a closed file does nothing. A file
    // created replacing takes its name here, flushed to disk first; on a
    // failure, and when it is destroyed unclosed, it is removed unwritten.
    void Close();
    bool IsOpen() const noexcept { return fd_ >= 0 || writer_; }

  private:
    enum class Mode { Read, Write };
    explicit TextFile(int fd) noexcept : fd_(fd) {}
    explicit TextFile(FileWriter writer);

    void RequireOpen(Mode mode) const;
    bool FillReadBuffer(); // false at the end of the file
    // Reads up to LF into kept (nullptr: keeps nothing); false when more
    // than maxBytes bytes come first.
    bool ReadLineInto(std::string* kept, std::size_t maxBytes);
    int PeekByte(); // -1 at the end of the file
    void Flush();
    void CloseSilently() noexcept;

    int fd_ = -1; // a file read
    Mode mode_ = Mode::Read;
    std::string buffer_; // bytes read ahead, or waiting to be written
    std::size_t readPos_ = 0;
    bool atEnd_ = false;
    int waitLeft_ = kMaxWaitMilliseconds;
    std::optional<FileWriter> writer_; // a file written, in place of fd_
};

} // namespace common
