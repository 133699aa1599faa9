/*
 * Trusts the current index only while that item's text is what the box shows, and searches by text
 * otherwise.
 */
#include "cogcalc/ui/selector_index.h"

#include <QComboBox>

namespace cogcalc {

int ItemIndex(const QComboBox& box) {
    const QString shown = box.currentText();
    const int current = box.currentIndex();
    if (current >= 0 && box.itemText(current) == shown)
        return current;
    return box.findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace cogcalc
