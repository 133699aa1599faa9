// Pasting a block of numbers into the coordinate fields. A pasted text that
// holds more than one cell (pasted_block.h: tabs, semicolons, line breaks)
// fills the field it is pasted into and the fields after it in grid order,
// x, y, z of point A, then of point B, then the next suspension, hidden
// suspensions included, and stops at the last field. Each filled field gets
// its cell as its whole text, as a typed edit that Ctrl+Z undoes. A text of
// one cell pastes as Qt pastes it. Nothing is computed. After a block, the
// callback given is told the index of the last field filled (the window
// shows the suspensions the block reached).
//
//   Edit7 <- "1\t2\t3\n4\t5\t6"   Edit7..Edit12 = 1 2 3 4 5 6 (suspension 2)
//   Edit29 <- "1;2;3;4"           Edit29..Edit31 = 1 2 3, the 4 is left over
//
// Every way of pasting goes through it: Ctrl+V and Shift+Insert, "Paste" in
// the field's context menu, and the middle button where the system has a
// selection clipboard.
#pragma once

#include <QClipboard>
#include <QObject>

#include <functional>
#include <span>
#include <vector>

class QLineEdit;

namespace cogcalc {

class BlockPaste : public QObject {
  public:
    using Filled = std::function<void(int lastIndex)>;

    // fields in grid order; they must outlive the filter.
    BlockPaste(std::span<QLineEdit* const> fields, QObject* parent, Filled filled = {});

    // Pastes text as a block into fields from the one at index on; false,
    // and nothing changed, for a text of one cell or none.
    bool pasteBlock(int index, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int indexOf(QObject* field) const;
    bool pasteFrom(int index, QClipboard::Mode mode);
    void showContextMenu(QLineEdit* field, int index, QPoint globalPos);

    std::vector<QLineEdit*> fields_;
    Filled filled_;
};

} // namespace cogcalc
