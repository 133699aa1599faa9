// The application object of a window test, made as the program makes it, so
// the error box caption is the program's title:
//   int main(int argc, char** argv) {
//       return RunAsProgram<Form1Test>("/opt/mechcalc/cogcalc", argc, argv);
//   }
#pragma once

#include "common/gui/application.h"

#include <QTest>

#include <string>

namespace common::testing {

template <typename Test> int RunAsProgram(std::string programPath, int argc, char** argv) {
    char* args[] = {programPath.data(), nullptr};
    int count = 1;
    Application app(count, args);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace common::testing
