/*
 * Deals a pasted block of cells out to consecutive line edits, starting at the field that received
 * the paste. An event filter on each field catches the paste shortcut, the context menu and the
 * middle-button release, and all three lead through pasteFrom to pasteBlock. A false result means
 * that nothing was taken, and the field then pastes in its ordinary way. The field order given to
 * the constructor decides where each cell lands.
 */
#include "cogcalc/ui/block_paste.h"

#include "cogcalc/core/pasted_block.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace cogcalc {
namespace {

// The standard menu names its actions only by their texts, which Qt ends
// with a tab and the action's shortcut.
QAction* PasteActionOf(const QMenu& menu) {
    // Matching the shortcut instead of the word keeps the search independent of the menu's
    // language. Without a match the menu keeps its standard paste.
    const QString suffix =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions())
        if (action->text().endsWith(suffix))
            return action;
    return nullptr;
}

} // namespace

BlockPaste::BlockPaste(std::span<QLineEdit* const> fields, QObject* parent, Filled filled)
    : QObject(parent), fields_(fields.begin(), fields.end()), filled_(std::move(filled)) {
    for (QLineEdit* field : fields_)
        field->installEventFilter(this);
}

int BlockPaste::indexOf(QObject* field) const {
    const auto found = std::find(fields_.begin(), fields_.end(), field);
    return found == fields_.end() ? -1 : int(found - fields_.begin());
}

bool BlockPaste::pasteBlock(int index, const QString& text) {
    const std::vector<std::string> cells = SplitPastedBlock(text.toStdString());
    // A single value with a line break behind it also counts as one cell, so it goes in at the
    // cursor like typed text.
    if (cells.size() < 2)
        return false;
    // Cells beyond the last field are dropped: with 30 fields, six cells pasted at index 28 fill
    // two, and the callback gets 29.
    const std::size_t room = fields_.size() - std::size_t(index);
    const std::size_t filled = std::min(cells.size(), room);
    for (std::size_t i = 0; i < filled; ++i) {
        QLineEdit* field = fields_[std::size_t(index) + i];
        // Inserting over the selection replaces the old content as an edit the user can undo,
        // which setText would not allow.
        field->selectAll();
        field->insert(QString::fromStdString(cells[i]));
    }
    if (filled_)
        filled_(index + int(filled) - 1);
    return true;
}

bool BlockPaste::pasteFrom(int index, QClipboard::Mode mode) {
    return pasteBlock(index, QApplication::clipboard()->text(mode));
}

// The field's own menu, shown as the field shows it, with its "Paste"
// going through the block paste.
void BlockPaste::showContextMenu(QLineEdit* field, int index, QPoint globalPos) {
    QMenu* menu = field->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteActionOf(*menu)) {
        // The built-in connection has to go first, or one click would paste twice.
        QObject::disconnect(paste, nullptr, field, nullptr);
        connect(paste, &QAction::triggered, field, [this, field, index] {
            if (!pasteFrom(index, QClipboard::Clipboard))
                field->paste();
        });
    }
    menu->popup(globalPos);
}

bool BlockPaste::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (index < 0 || !field || field->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
               pasteFrom(index, QClipboard::Clipboard);
    case QEvent::ContextMenu:
        showContextMenu(field, index, static_cast<QContextMenuEvent*>(event)->globalPos());
        // Consuming the event stops the field from opening a second menu of its own.
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The selection clipboard exists only on some platforms, and a release outside the field
        // pastes nothing.
        return mouse->button() == Qt::MiddleButton &&
               QApplication::clipboard()->supportsSelection() &&
               field->rect().contains(mouse->position().toPoint()) &&
               pasteFrom(index, QClipboard::Selection);
    }
    default:
        return false;
    }
}

} // namespace cogcalc
