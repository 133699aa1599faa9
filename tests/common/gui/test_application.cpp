// The central error handler and the locale's decimal separator, as both
// programs get them from common::Application.
#include "common/errors/exceptions.h"
#include "common/gui/application.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/numbers/decimal_separator.h"
#include "tests/common/gui/program_application.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <vector>

namespace {

// Checks that a failure in a handler, an event or a wrapped callable ends as one caption and text
// instead of unwinding further, and that a locale change rereads the decimal separator. Small
// throwing objects feed the failure path, once through a button's signal and once through event
// delivery. A presenter installed before each test records what would be shown, and the tests
// compare that list; one test empties the presenter to reach the real message box.
struct Form : QObject {
    int calls = 0;
    void Fail() {
        // Counted before the throw, so a run that fails still shows in the count.
        ++calls;
        throw common::EZeroDivide();
    }
};

// An event handler that fails, reached through the application's notify().
struct FailingReceiver : QObject {
    // Throws for QEvent::User alone; other events keep QObject's handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw common::EInOutError(2);
        return QObject::event(event);
    }
};

struct Shown {
    QString caption;
    QString text;
};

class ApplicationTest : public QObject {
    Q_OBJECT
  private:
    // In the order of reporting, so its size is the number of failures shown since init().
    std::vector<Shown> shown_;

  private slots:
    void init() {
        shown_.clear();
        common::SetErrorPresenter([this](const QString& caption, const QString& text) {
            shown_.push_back({caption, text});
        });
    }
    // QTest calls this even after a failed test, so the lambda holding this never outlasts the
    // test that set it.
    void cleanup() { common::SetErrorPresenter({}); }

    void titleComesFromTheProgramPath() {
        // The cast holds because main() builds a common::Application; "/opt/mechcalc/cogcalc"
        // gives "cogcalc".
        QCOMPARE(static_cast<common::Application*>(qApp)->title(), QStringLiteral("cogcalc"));
    }

    void failureOfAClickedHandlerIsShownOnceAndTheProgramGoesOn() {
        Form form;
        QPushButton button;
        common::ConnectHandler(&button, &QPushButton::clicked, &form, &Form::Fail);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].caption, QStringLiteral("cogcalc"));
        QCOMPARE(shown_[0].text, QStringLiteral("Floating point division by zero."));

        // A second click proves that the failure left the connection and the button working: two
        // calls, two reports.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(form.calls, 2);
        QCOMPARE(shown_.size(), std::size_t(2));
    }

    void failureEscapingAnEventIsCaughtByTheApplication() {
        FailingReceiver receiver;
        QEvent event(QEvent::User);
        // sendEvent() delivers before it returns and takes no ownership, so the event can live on
        // the stack and the report can be checked at once.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].caption, QStringLiteral("cogcalc"));
        QCOMPARE(shown_[0].text, QStringLiteral("File not found."));
    }

    void handlerFailureIsReportedBeforeItReachesTheToolkit() {
        // Emitting directly: nothing but the connection stands between the
        // handler and this test, so an escaping exception would fail it.
        Form form;
        QPushButton button;
        common::ConnectHandler(&button, &QPushButton::clicked, &form, &Form::Fail);
        bool escaped = false;
        try {
            emit button.clicked();
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].caption, QStringLiteral("cogcalc"));
        QCOMPARE(shown_[0].text, QStringLiteral("Floating point division by zero."));
        emit button.clicked();
        QCOMPARE(form.calls, 2);
    }

    void aQuotedTextWithANulByteIsShownWhole() {
        // The length 3 keeps the bytes after the NUL, which would otherwise end the string at "1".
        // The literal is split because "\02" would be read as one octal escape.
        const std::string text("1\0"
                               "2",
                               3);
        common::RunHandler([&] { throw common::EConvertError(text); });
        QCOMPARE(shown_.size(), std::size_t(1));
        QCOMPARE(shown_[0].text,
                 QString::fromStdString("'" + text + "' is not a valid floating point value."));
    }

    void messageEndingInAFullStopGetsNoSecondOne() {
        common::RunHandler([] { throw std::runtime_error("already ended."); });
        QCOMPARE(shown_.size(), std::size_t(1));
        // Compared whole: an added stop would give "already ended..".
        QCOMPARE(shown_[0].text, QStringLiteral("already ended."));
    }

    void localeChangeRereadsTheSeparator() {
        auto* app = static_cast<common::Application*>(qApp);
        QString symbol = QStringLiteral(",");
        app->setDecimalSymbolSource([&] { return symbol; });
        QCOMPARE(common::DecimalSeparator(), std::string(","));

        // The source reads this variable by reference, but the separator follows only once the
        // LocaleChange event arrives.
        symbol = QStringLiteral(".");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &change);
        QCOMPARE(common::DecimalSeparator(), std::string("."));

        // Two characters are refused and the last good separator, ".", stays.
        symbol = QStringLiteral("||"); // not a single character
        QCoreApplication::sendEvent(app, &change);
        QCOMPARE(common::DecimalSeparator(), std::string("."));
        // Replaces the lambda that refers to the local symbol, which a later locale change would
        // read after its end.
        app->setDecimalSymbolSource([] { return QLocale::system().decimalPoint(); });
    }

    void messageBoxShowsMarkupAsPlainText() {
        common::SetErrorPresenter({});
        // Queued before ReportFailure(), which blocks while the modal box is open; the timer then
        // fires inside the box's own event loop.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), QStringLiteral("cogcalc"));
            QCOMPARE(box->text(),
                     QStringLiteral("'<b>1</b>' is not a valid floating point value."));
            QCOMPARE(box->buttons().size(), qsizetype(1));
            // Ends the modal loop, so that ReportFailure() returns and the test can finish.
            box->accept();
        });
        common::ReportFailure(QStringLiteral("cogcalc"), common::EConvertError("<b>1</b>").what());
    }

    // Outside Windows, Qt's own dialogs are in the face of the forms, at the
    // desktop's size; the message box stands for them.
    void dialogsShareTheFormsFace() {
#ifdef Q_OS_WIN
        QSKIP("Qt's dialogs keep the system's font on Windows");
#else
        QMessageBox box(QMessageBox::Information, QStringLiteral("cogcalc"),
                        QStringLiteral("Text"));
        const auto labels = box.findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        // QFontInfo tells the font really used, not the one asked for, so both sides go through it
        // and a substituted family still compares equal.
        const QFontInfo shown(labels.first()->font());
        QCOMPARE(shown.family(), QFontInfo(common::FormFont()).family());
        QCOMPARE(shown.pointSizeF(), QFontInfo(QFont()).pointSizeF());
#endif
    }
};

} // namespace

// The path is fixed, whatever the test binary is called, while argc and argv still reach QTest for
// its own options.
int main(int argc, char** argv) {
    return common::testing::RunAsProgram<ApplicationTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_application.moc"
