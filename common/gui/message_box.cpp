#include "common/gui/message_box.h"

#include "common/errors/error_display.h"
#include "common/text/utf8.h"

#include <QLocale>
#include <QMessageBox>

#include <cstdint>
#include <string_view>
#include <utility>

namespace common {
namespace {

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}

// Positions count UTF-16 units; a character outside the BMP takes two.
qsizetype CharacterCount(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

qsizetype PositionAfterCharacters(const QString& text, qsizetype characters) {
    qsizetype pos = 0;
    for (; pos < text.size() && characters > 0; --characters)
        pos += text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
    return pos;
}

qsizetype PositionBeforeCharacters(const QString& text, qsizetype characters) {
    qsizetype pos = text.size();
    for (; pos > 0 && characters > 0; --characters)
        pos -= text.at(pos - 1).isLowSurrogate() && pos > 1 ? 2 : 1;
    return pos;
}

// A zero-width space after every kBreakEveryCharacters characters without a
// blank, where the box may wrap a long word.
QString Breakable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kBreakEveryCharacters);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run = 0;
        } else if (!c.isLowSurrogate() && run++ == kBreakEveryCharacters) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

} // namespace

void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // A message may quote a coordinate file or a field: never render markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

namespace {

QString Shortened(const QString& head, const QString& tail, qsizetype total) {
    return Breakable(head + QChar(0x2026) + tail) +
           QStringLiteral("\n\n(Zpráva je zkrácena, celá má %1 znaků.)")
               .arg(QLocale(QLocale::Czech).toString(total));
}

// The message with the full-stop rule, shortened for the box. A UTF-8 message
// far over the bound is counted and cut before it becomes a QString, and is
// never copied whole: converting or copying megabytes only to show a few
// hundred characters would itself keep the box from opening at once.
QString DisplayText(std::string_view message) {
    constexpr std::size_t kMaxBytesPerCharacter = 4;
    const bool fullStop = TakesFullStop(message);
    if (message.size() + (fullStop ? 1 : 0) <=
        kMaxBytesPerCharacter * static_cast<std::size_t>(kMaxShownCharacters))
        return ShortenedForDisplay(QString::fromStdString(MessageForDisplay(message)));
    const qsizetype total = static_cast<qsizetype>(Utf8Length(message)) + (fullStop ? 1 : 0);
    std::size_t headEnd = 0;
    for (qsizetype n = 0; headEnd < message.size(); ++headEnd) {
        if (!IsUtf8Continuation(message[headEnd]) && n++ == kShownHeadCharacters)
            break;
    }
    // The appended full stop is the last character of the tail.
    std::size_t tailStart = message.size();
    for (qsizetype n = fullStop ? 1 : 0; n < kShownTailCharacters && tailStart > 0;) {
        --tailStart;
        n += IsUtf8Continuation(message[tailStart]) ? 0 : 1;
    }
    QString tail = QString::fromUtf8(message.data() + tailStart,
                                     static_cast<qsizetype>(message.size() - tailStart));
    if (fullStop)
        tail += QLatin1Char('.');
    return Shortened(QString::fromUtf8(message.data(), static_cast<qsizetype>(headEnd)), tail,
                     total);
}

} // namespace

QString ShortenedForDisplay(const QString& text) {
    const qsizetype total = CharacterCount(text);
    if (total <= kMaxShownCharacters)
        return text;
    return Shortened(text.left(PositionAfterCharacters(text, kShownHeadCharacters)),
                     text.mid(PositionBeforeCharacters(text, kShownTailCharacters)), total);
}

void ReportFailure(const QString& caption, const std::string& message) {
    const QString text = DisplayText(message);
    if (Presenter())
        Presenter()(caption, text);
    else
        ShowErrorBox(caption, text);
}

} // namespace common
