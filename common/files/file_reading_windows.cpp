/*
 * Turns a UTF-8 name or standard input into a C runtime descriptor, which Read and Close then work
 * on. Open gets a Win32 handle first and ties it to the descriptor, so one close releases both.
 * Failures are raised as exceptions, except in CloseSilently, which drops them.
 */
#include "common/files/file_reading.h"

#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"
#include "common/errors/windows_error.h"
#include "common/files/windows_names.h"
#include "common/text/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace common::file_reading {
namespace {

[[noreturn]] void ThrowDevice() {
    throw EInOutError(InOutErrorCode(ENXIO),
                      "Soubor je zařízení nebo roura, ne soubor na disku; čtení bylo odmítnuto.");
}

} // namespace

Opened Open(const std::string& name) {
    if (NamesWindowsDevice(name))
        ThrowDevice();
    // A folder cannot be opened this way: ACCESS_DENIED, 5 as on Linux.
    HANDLE handle = ::CreateFileW(WideFromUtf8(name).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowWindowsError(::GetLastError());
    // Catches what the name alone did not give away; the handle is still ours to close here.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        ThrowDevice();
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    // The descriptor owns the handle only on success, so a failure must close the handle itself.
    if (fd < 0) {
        ::CloseHandle(handle);
        ThrowInOutError(EMFILE);
    }
    return {fd, false};
}

int OpenStandardInput() {
    // A duplicate, so that Close leaves descriptor 0 open.
    const int fd = ::_dup(0);
    if (fd < 0)
        ThrowInOutError(errno);
    ::_setmode(fd, _O_BINARY);
    return fd;
}

// Only files on disk are opened; they deliver their bytes at once.
std::size_t Read(int fd, char* buffer, std::size_t size, int& /*waitLeftMilliseconds*/) {
    for (;;) {
        // The count returned is an int, so a 3 GiB request is cut to 2147483647 bytes and may
        // return less than size before the end.
        const int n =
            ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            ThrowInOutError(errno);
    }
}

void Close(int fd) {
    if (::_close(fd) != 0)
        ThrowInOutError(errno);
}

void CloseSilently(int fd) noexcept {
    ::_close(fd);
}

} // namespace common::file_reading
