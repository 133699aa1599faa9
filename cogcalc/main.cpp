// cogcalc: the application object, the measurement window Form1 as the main
// window, the save-results window Form2 created hidden, then the event loop
// with Form1 shown maximised.
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/form2.h"
#include "common/gui/application.h"

#include <QtGlobal>

#include <cstdlib>

namespace {

QtMessageHandler startUpHandler = nullptr;

// Without a reachable display the platform plugin cannot load and Qt ends
// the process with abort(), leaving a core dump for a plain start-up
// condition. Until the application object exists, a fatal message is shown
// by Qt's own handler and the program ends with status 1 instead.
void EndStartUpOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    startUpHandler(type, context, text);
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv) {
    startUpHandler = qInstallMessageHandler(EndStartUpOnFatal);
    calc::Application app(argc, argv);
    qInstallMessageHandler(startUpHandler);

    cogcalc::TForm1 form1;
    cogcalc::TForm2 form2(&form1);
    form1.setSaveWindow(&form2);

    form1.showMaximized();
    return app.exec();
}
