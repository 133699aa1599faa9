#include "common/gui/application.h"

#include "common/decimal_separator.h"
#include "common/error_display.h"
#include "common/gui/message_box.h"

#include <QEvent>
#include <QLocale>

#include <exception>

namespace calc {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(ApplicationTitle(argc > 0 ? argv[0] : ""))),
      decimalSymbol_([] { return QLocale::system().decimalPoint(); }) {
    refreshDecimalSeparator();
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
    } catch (const std::exception& failure) {
        ReportFailure(title_, failure.what());
    } catch (...) {
        ReportFailure(title_, "Unknown failure");
    }
    return true;
}

} // namespace calc
