/*
 * Holds back Qt's messages by installing Keep as the message handler, which stores a copy of each
 * in one state shared by the whole process. Release puts the earlier handler back and replays the
 * copies to it in order. A fatal message instead ends the process inside Keep, so Release is not
 * reached.
 */
#include "common/gui/start_up_messages.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace common {
namespace {

// A message with copies of its context: the context's strings may not
// outlive the call that reported it.
struct KeptMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct Kept {
    QtMessageHandler previous = nullptr;
    QString title;
    std::vector<KeptMessage> messages;
    bool held = false;
};

Kept& State() {
    static Kept kept;
    return kept;
}

void PassOn(const KeptMessage& message) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    if (State().previous)
        State().previous(message.type, context, message.text);
}

void Keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Kept& kept = State();
    // A context's strings may be null, and a std::string must not be built from a null pointer.
    kept.messages.push_back({type, context.file ? context.file : "",
                             context.function ? context.function : "",
                             context.category ? context.category : "", context.line, text});
    if (type != QtFatalMsg)
        return;
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS"))
        for (const KeptMessage& message : kept.messages)
            PassOn(message);
    const QByteArray line = NoDisplayLine(kept.title).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    // Does not return, so Qt gets no chance to abort, and runs no destructors. Whether it flushes
    // streams is up to the system, hence the fflush.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

QString NoDisplayLine(const QString& programTitle) {
    return programTitle + QStringLiteral(": Okno nelze otevřít, není dostupný žádný displej.");
}

StartUpMessages::StartUpMessages(const QString& programTitle) {
    Kept& kept = State();
    kept.title = programTitle;
    kept.messages.clear();
    kept.previous = qInstallMessageHandler(Keep);
    kept.held = true;
}

StartUpMessages::~StartUpMessages() {
    Release();
}

void StartUpMessages::Release() {
    Kept& kept = State();
    // Makes a second call harmless: the destructor after an explicit Release must not install the
    // old handler again.
    if (!kept.held)
        return;
    kept.held = false;
    // Restored before the replay, so that messages raised meanwhile go straight to it and not into
    // the kept list.
    qInstallMessageHandler(kept.previous);
    std::vector<KeptMessage> messages;
    messages.swap(kept.messages);
    for (const KeptMessage& message : messages)
        PassOn(message);
}

} // namespace common
