#include "common/gui/application.h"

#include "common/decimal_separator.h"
#include "common/error_display.h"
#include "common/exceptions.h"
#include "common/gui/message_box.h"

#include <QEvent>
#include <QLocale>
#include <QtGlobal>

#include <cstdlib>
#include <exception>

namespace common {
namespace {

QtMessageHandler startUpHandler = nullptr;

// Without a reachable display the platform plugin cannot load and Qt ends
// the process with abort(), leaving a core dump for a plain start-up
// condition. While the application object is being built, a fatal message
// is shown by Qt's own handler and the program ends with status 1 instead.
void EndStartUpOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    startUpHandler(type, context, text);
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

int& GuardStartUp(int& argc) {
    startUpHandler = qInstallMessageHandler(EndStartUpOnFatal);
    return argc;
}

QString TitleOfRunningApplication() {
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        return app->title();
    return QString::fromStdString(
        ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void ReportCurrentException() {
    try {
        throw;
    } catch (const Exception& failure) {
        ReportFailure(TitleOfRunningApplication(), failure.message());
    } catch (const std::exception& failure) {
        ReportFailure(TitleOfRunningApplication(), failure.what());
    } catch (...) {
        ReportFailure(TitleOfRunningApplication(), "Unknown failure");
    }
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(GuardStartUp(argc), argv),
      title_(QString::fromStdString(ApplicationTitle(argc > 0 ? argv[0] : ""))),
      decimalSymbol_([] { return QLocale::system().decimalPoint(); }) {
    qInstallMessageHandler(startUpHandler);
    refreshDecimalSeparator();
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

void Application::setDecimalSymbolSource(DecimalSymbolSource source) {
    decimalSymbol_ = std::move(source);
    refreshDecimalSeparator();
}

void Application::refreshDecimalSeparator() {
    UpdateDecimalSeparator(decimalSymbol_().toStdString());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && receiver == this)
        refreshDecimalSeparator();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return true;
}

} // namespace common
