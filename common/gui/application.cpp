#include "common/gui/application.h"

#include "common/errors/error_display.h"
#include "common/errors/exceptions.h"
#include "common/gui/bundled_fonts.h"
#include "common/gui/file_work.h"
#include "common/gui/message_box.h"
#include "common/gui/running_mark.h"
#include "common/gui/start_up_messages.h"
#include "common/gui/system_decimal_point.h"
#include "common/gui/toolkit_translations.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace common {
namespace {

QString TitleFromArguments(int argc, char** argv) {
    return QString::fromStdString(ApplicationTitle(argc > 0 ? argv[0] : ""));
}

std::unique_ptr<StartUpMessages>& StartUp() {
    static std::unique_ptr<StartUpMessages> messages;
    return messages;
}

// Held from before the toolkit starts until the application object stands.
int& GuardStartUp(int& argc, char** argv) {
    StartUp() = std::make_unique<StartUpMessages>(TitleFromArguments(argc, argv));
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
    } catch (const FileWorkAbandoned&) {
        // The user ended the program while a file call was stuck: nothing to say.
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
    : QApplication(GuardStartUp(argc, argv), argv), title_(TitleFromArguments(argc, argv)),
      decimalSymbol_(&SystemDecimalPoint) {
    StartUp().reset();
    HoldRunningMark();
    LoadBundledFonts();
    ShareFormFamilies();
    LoadToolkitTranslations(*this, QLocale::system());
    refreshDecimalSeparator();
}

Application::~Application() {
    // A file call stuck inside the system is not waited for: the process
    // ends here, before anything that thread might still use is torn down.
    if (AbandonedFileWorkRunning()) {
        // The windows are gone; the display is told before the process
        // ends, since the stuck thread keeps the connection to it open.
        QGuiApplication::sync();
        std::fflush(nullptr);
        std::_Exit(0);
    }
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
