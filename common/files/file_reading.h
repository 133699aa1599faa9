// What reading a text file (text_file.h) needs of the operating system. One
// implementation file per platform; every call that can fail raises
// EInOutError with the code and message of the error table (os_error.h).
#pragma once

#include <cstddef>
#include <string>

namespace common::file_reading {

struct Opened {
    int fd = -1;       // a descriptor (on Windows, the C runtime's)
    bool pipe = false; // a FIFO: empty at once when no process writes it
};

// Opens an existing file for reading, never waiting for anything:
//   posix    open(O_NONBLOCK); a folder is refused (5)
//   windows  CreateFileW on the UTF-16 name; a device, a pipe or a name such
//            as "CON" is refused with a message (6) before it is opened
// A missing file is 2 "File not found", a missing folder 3 "Invalid
// filename".
Opened Open(const std::string& name);

// A duplicate of standard input's descriptor, read as it is (blocking);
// a folder is refused (5), a closed standard input is 9 (EBADF). On
// Windows it reads bytes unchanged (binary mode).
int OpenStandardInput();

// Reads up to size bytes into buffer; 0 at the end of the file. A FIFO or
// device that delivers nothing is waited for within waitLeftMilliseconds,
// which the wait uses up; then it raises 110 with a message.
std::size_t Read(int fd, char* buffer, std::size_t size, int& waitLeftMilliseconds);

void Close(int fd);
void CloseSilently(int fd) noexcept;

} // namespace common::file_reading
