// The application object of both programs.
//
// It is the central error handler: an exception that escapes an event
// handler is caught here, shown in the message box with the application
// title as caption, and the program goes on with its next event. It also
// keeps the core's decimal separator in step with the locale: read at
// start-up and again on every locale-change event.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace calc {

class Application : public QApplication {
    Q_OBJECT
public:
    // The title comes from argv[0]: the file name without folder, cut at the
    // first ".", lower case after the first character.
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    QString title() const { return title_; }

    // Where the locale's decimal symbol comes from; tests replace it.
    using DecimalSymbolSource = std::function<QString()>;
    void setDecimalSymbolSource(DecimalSymbolSource source);
    void refreshDecimalSeparator();

private:
    QString title_;
    DecimalSymbolSource decimalSymbol_;
};

} // namespace calc
