/*
 * Checks that log messages are held back while a program starts, and what becomes of them. The
 * fixture installs a recording handler first, so a StartUpMessages object made afterwards has it
 * as the handler to pass messages on to. A start that succeeds hands them over in order, by
 * Release() or at the end of the scope. A fatal message instead ends the process with status 1 and
 * a line on stderr, so those cases run in a child process.
 */
#include "common/gui/start_up_messages.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QtGlobal>

#include <string>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(xcb, "qt.qpa.xcb")

std::vector<std::string> received;

// Writes type, category and text as one string, such as "1 default first" for a warning. A null
// category becomes empty text, as a std::string cannot be made from a null pointer.
void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    received.push_back(std::to_string(int(type)) + " " +
                       (context.category ? context.category : "") + " " + text.toStdString());
}

class StartUpMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        received.clear();
        previous_ = qInstallMessageHandler(Record);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

  private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(StartUpMessagesTest, ASuccessfulStartPassesTheMessagesOnInOrder) {
    {
        common::StartUpMessages startUp(QStringLiteral("cogcalc"));
        qWarning("first");
        qCWarning(xcb, "second");
        qDebug("third");
        // Nothing may arrive before Release(); "after" then comes last, behind the three kept
        // messages.
        EXPECT_TRUE(received.empty());
        startUp.Release();
        qWarning("after");
    }
    const std::vector<std::string> expected{
        std::to_string(int(QtWarningMsg)) + " default first",
        std::to_string(int(QtWarningMsg)) + " qt.qpa.xcb second",
        std::to_string(int(QtDebugMsg)) + " default third",
        std::to_string(int(QtWarningMsg)) + " default after",
    };
    EXPECT_EQ(received, expected);
}

TEST_F(StartUpMessagesTest, LeavingTheScopeReleasesToo) {
    {
        common::StartUpMessages startUp(QStringLiteral("dircos"));
        qWarning("kept");
    }
    EXPECT_EQ(received,
              std::vector<std::string>{std::to_string(int(QtWarningMsg)) + " default kept"});
}

using StartUpMessagesDeathTest = StartUpMessagesTest;

TEST_F(StartUpMessagesDeathTest, AFatalMessageEndsWithOneLineAndStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A value inherited from the environment would bring the diagnostic output of the next test,
    // and the pattern, anchored at both ends, allows one line only.
    qunsetenv("QT_DEBUG_PLUGINS");
    EXPECT_EXIT(
        {
            common::StartUpMessages startUp(QStringLiteral("dircos"));
            qWarning("qt.qpa.xcb: could not connect to display");
            qFatal("no Qt platform plugin could be initialized");
        },
        ::testing::ExitedWithCode(1),
        "^dircos: Okno nelze otevřít, není dostupný žádný displej\\.\n$");
}

TEST_F(StartUpMessagesDeathTest, WhilePluginsAreDiagnosedTheKeptMessagesComeFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("QT_DEBUG_PLUGINS", "1");
            qInstallMessageHandler(nullptr); // Qt's own handler prints to stderr
            common::StartUpMessages startUp(QStringLiteral("cogcalc"));
            qWarning("could not connect to display");
            qFatal("no Qt platform plugin could be initialized");
        },
        ::testing::ExitedWithCode(1),
        "could not connect to display\n.*no Qt platform plugin could be initialized\n"
        "cogcalc: Okno nelze otevřít, není dostupný žádný displej\\.\n$");
}

} // namespace
