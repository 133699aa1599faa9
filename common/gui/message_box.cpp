#include "common/gui/message_box.h"

#include "common/error_display.h"

#include <QLocale>
#include <QMessageBox>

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

// A UTF-8 message far over the bound is counted and cut before it becomes a
// QString: converting megabytes only to show a few hundred characters would
// itself keep the box from opening at once.
QString DisplayText(const std::string& utf8) {
    constexpr std::size_t kMaxBytesPerCharacter = 4;
    if (utf8.size() <= kMaxBytesPerCharacter * static_cast<std::size_t>(kMaxShownCharacters))
        return ShortenedForDisplay(QString::fromStdString(utf8));
    const auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    qsizetype total = 0;
    std::size_t headEnd = utf8.size();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!starts(utf8[i]))
            continue;
        if (total == kShownHeadCharacters)
            headEnd = i;
        ++total;
    }
    std::size_t tailStart = utf8.size();
    for (qsizetype n = 0; n < kShownTailCharacters && tailStart > 0;) {
        --tailStart;
        n += starts(utf8[tailStart]) ? 1 : 0;
    }
    return Shortened(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(headEnd)),
        QString::fromUtf8(utf8.data() + tailStart, static_cast<qsizetype>(utf8.size() - tailStart)),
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
    const QString text = DisplayText(MessageForDisplay(message));
    if (Presenter())
        Presenter()(caption, text);
    else
        ShowErrorBox(caption, text);
}

} // namespace common
