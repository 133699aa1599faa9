#include "cogcalc/cli/program_arguments.h"

#include "common/text/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <cstdio>

namespace cogcalc {

// argv of a Windows program holds the arguments in the console's code page,
// where "Zavěšení.txt" may have lost its letters; the wide command line has
// them all.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(common::Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return args;
}

void PrepareStandardStreams() {
    ::SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace cogcalc
