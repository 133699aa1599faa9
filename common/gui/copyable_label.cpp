#include "common/gui/copyable_label.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace common {
namespace {

QString CopiedText(const QLabel& label) {
    if (!label.hasSelectedText())
        return label.text();
    QString text = label.selectedText();
    // A selection marks its line breaks as paragraph separators.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void Copy(const QLabel& label) {
    QApplication::clipboard()->setText(CopiedText(label));
}

QString WithShortcut(const QString& text, QKeySequence::StandardKey key) {
    return text + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

// A selectable label builds Qt's whole rich-text machinery (a text document,
// its layout, a cursor) the moment it becomes selectable: about 0.4 MB of code
// and heap for the result labels of a window that has just opened. It
// becomes selectable when the user first reaches it: the pointer over it, a
// click, the focus or its menu, each before the label itself sees the event.
void BecomeSelectable(QLabel* label) {
    constexpr Qt::TextInteractionFlags kSelectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if ((label->textInteractionFlags() & kSelectable) == kSelectable)
        return;
    const Qt::FocusPolicy focus = label->focusPolicy();
    label->setTextInteractionFlags(kSelectable);
    label->setFocusPolicy(focus);
}

// Qt's labels offer a menu for links only; this one is for the text.
void ShowMenu(QLabel* label, QPoint at) {
    BecomeSelectable(label);
    auto* menu = new QMenu(label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        menu->addAction(WithShortcut(QStringLiteral("&Kopírovat"), QKeySequence::Copy)),
        &QAction::triggered, label, [label] { Copy(*label); });
    QObject::connect(
        menu->addAction(WithShortcut(QStringLiteral("Vybrat &vše"), QKeySequence::SelectAll)),
        &QAction::triggered, label, [label] { label->setSelection(0, int(label->text().size())); });
    menu->popup(label->mapToGlobal(at));
}

class CopyKey : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            BecomeSelectable(label);
            return false;
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
                return false;
            Copy(*label);
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void MakeCopyable(QLabel* label) {
    if (label->hasFocus() || label->underMouse())
        BecomeSelectable(label);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(label, &QWidget::customContextMenuRequested, label,
                     [label](QPoint at) { ShowMenu(label, at); });
    label->installEventFilter(new CopyKey(label));
}

} // namespace common
