#include "common/gui/running_mark.h"

#include <windows.h>

#include <vector>

namespace common {

std::wstring RunningMarkName(const std::wstring& folder) {
    std::wstring name = folder;
    for (wchar_t& c : name)
        if (c == L'\\')
            c = L'/';
    // CharUpperBuffW, as the installer's CharUpperW: the system's own case table.
    if (!name.empty())
        CharUpperBuffW(name.data(), DWORD(name.size()));
    return L"mechcalc-running:" + name;
}

void HoldRunningMark() {
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0 || length >= path.size())
        return;
    std::wstring folder(path.data(), length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    folder.erase(slash == std::wstring::npos ? 0 : slash);
    // The installer sees the folder by its long name; a start through a
    // short (8.3) name must give the same mark.
    std::vector<wchar_t> longName(32768);
    const DWORD longLength =
        GetLongPathNameW(folder.c_str(), longName.data(), DWORD(longName.size()));
    if (longLength > 0 && longLength < longName.size())
        folder.assign(longName.data(), longLength);
    // Never closed: the system releases it when the process ends, however it ends.
    CreateMutexW(nullptr, FALSE, RunningMarkName(folder).c_str());
}

} // namespace common
