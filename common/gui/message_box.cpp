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

QString ShortenedForDisplay(const QString& text) {
    const qsizetype total = CharacterCount(text);
    if (total <= kMaxShownCharacters)
        return text;
    const QString head = text.left(PositionAfterCharacters(text, kShownHeadCharacters));
    const QString tail = text.mid(PositionBeforeCharacters(text, kShownTailCharacters));
    return Breakable(head + QChar(0x2026) + tail) +
           QStringLiteral("\n\n(Zpráva je zkrácena, celá má %1 znaků.)")
               .arg(QLocale(QLocale::Czech).toString(total));
}

void ReportFailure(const QString& caption, const std::string& message) {
    const QString text = ShortenedForDisplay(QString::fromStdString(MessageForDisplay(message)));
    if (Presenter())
        Presenter()(caption, text);
    else
        ShowErrorBox(caption, text);
}

} // namespace common
