// The application object of both programs, and the one way failures of
// event handlers reach the user.
//
// An exception that escapes an event handler is shown in the message box,
// with the application title as caption, and the program goes on with its
// next event. Handlers are connected through ConnectHandler, which catches
// right at the handler: the toolkit's own code is built without exception
// support and must never be unwound. notify() catches whatever else escapes
// an event, as a last line.
//
// The application object also keeps the core's decimal separator in step
// with the locale: read at start-up and again on every locale-change event.
#pragma once

#include <QApplication>
#include <QObject>
#include <QString>

#include <functional>

namespace common {

class Application : public QApplication {
    Q_OBJECT
  public:
    // The title comes from argv[0]: the file name without folder, cut at the
    // first ".", lower case after the first character. Without a display the
    // program says so in one line and ends with status 1 (start_up_messages.h).
    // Qt's own texts (dialog buttons, file dialogs) follow the system's
    // language (toolkit_translations.h). On Windows it loads the fonts the
    // program brings (bundled_fonts.h) and marks the program as running from
    // its folder for the installer (running_mark.h); elsewhere its default
    // font takes the forms' families (window_style.h).
    Application(int& argc, char** argv);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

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

// Runs an event handler and reports a failure it raises.
void RunHandler(const std::function<void()>& handler);

// Connects a signal to a handler of the receiving form, e.g.
//   ConnectHandler(button, &QPushButton::clicked, this, &TForm1::Button2Click);
template <typename Sender, typename Signal, typename Form>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Form* form,
                                       void (Form::*handler)()) {
    return QObject::connect(sender, signal, form, [form, handler] {
        RunHandler([form, handler] { (form->*handler)(); });
    });
}

} // namespace common
