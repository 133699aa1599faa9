// A mark that a window program of the Windows packages is running from its
// folder, so that the installer and the uninstaller can refuse to replace or
// remove files in use (a half-replaced install would mix old and new DLLs).
// The mark is a named mutex, held until the process ends; its name is
// RunningMarkName() of the program's folder, which installer.nsi builds the
// same way. On Linux there is nothing to mark: the package manager replaces
// files in use safely.
#pragma once

#include <string>

namespace common {

// "mechcalc-running:" and the folder in upper case with "/" for "\"
// (a mutex name holds no backslash), e.g.
//   C:\Users\Eva\AppData\Local\Programs\mechcalc
//   -> mechcalc-running:C:/USERS/EVA/APPDATA/LOCAL/PROGRAMS/MECHCALC
// The folder is given as the system names it (long names), without a
// trailing separator. Upper case makes the name case-blind, as Windows paths
// are. Windows only.
std::wstring RunningMarkName(const std::wstring& folder);

// Takes the mark for the folder of the running program (Windows), or does
// nothing (Linux). A failure to take it is no reason not to start.
void HoldRunningMark();

} // namespace common
