/*
 * Turns a table of control descriptions into child widgets of one parent. BuildControls checks the
 * whole table, then takes each row through creation, naming, font, placing, visibility and tab
 * order, and links labels to their buddies in a second pass. The WindowControls it returns finds
 * controls by object name or by row number. The parent owns the widgets; WindowControls holds
 * pointers to them.
 */
#include "common/gui/window_builder.h"

#include "common/gui/utf8_text.h"
#include "common/gui/window_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace common {
namespace {

[[noreturn]] void Fault(const ControlEntry& entry, const char* what) {
    throw std::logic_error("Window table row \"" + std::string(entry.name) + "\": " + what);
}

// Every fault is found before the first control exists, so a bad table
// leaves the parent as it was.
void CheckTable(std::span<const ControlEntry> table) {
    auto named = [&](std::string_view name) {
        return std::count_if(table.begin(), table.end(),
                             [&](const ControlEntry& other) { return other.name == name; });
    };
    for (const ControlEntry& entry : table) {
        if (entry.name.empty())
            Fault(entry, "no name");
        // The count includes the entry itself, so 1 is the normal result.
        if (named(entry.name) > 1)
            Fault(entry, "the name is used twice");
        if (!entry.buddy.empty() && entry.kind != Kind::Label)
            Fault(entry, "only a label has a buddy");
        if (!entry.buddy.empty() && named(entry.buddy) == 0)
            Fault(entry, "the buddy is not in the table");
        if (entry.row < 0)
            Fault(entry, "a negative row");
        if (entry.start == Start::Ticked && entry.kind != Kind::CheckBox)
            Fault(entry, "only a check box starts ticked");
        // isEmpty is true when either side is zero or less, so 73 x 0 is refused as well as 0 x 0.
        if (entry.kind != Kind::Label && entry.geometry.isEmpty())
            Fault(entry, "no size");
    }
}

QWidget* Create(const ControlEntry& entry, QWidget* parent) {
    const QString text = Text(entry.text);
    switch (entry.kind) {
    case Kind::Label: {
        // Made without its text, which Place sets later.
        auto* label = new QLabel(parent);
        // Captions are data (results, file lines): never interpret markup.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        // A loaded line goes into its field whole, however long.
        edit->setMaxLength(std::numeric_limits<int>::max());
        return edit;
    }
    case Kind::ComboBox: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // Otherwise Enter in the text part would add the typed text to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view item : entry.items)
            box->addItem(Text(item));
        // Adding the first item to an empty box selects it. Index -1 undoes that and clears the
        // text part, so the start text has to be set after it.
        box->setCurrentIndex(-1);
        box->setEditText(text);
        return box;
    }
    case Kind::Button:
        return new QPushButton(text, parent);
    case Kind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        box->setChecked(entry.start == Start::Ticked);
        return box;
    }
    }
    return nullptr;
}

// A label's caption goes in once its font is set, so that it is measured in it.
void Place(const ControlEntry& entry, QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label) {
        control->setGeometry(entry.geometry);
        return;
    }
    label->setText(Text(entry.text));
    // isNull needs both sides to be zero. A label of 0 x 21 goes on below: it keeps its height of
    // 21 and takes its width from the caption.
    if (entry.geometry.size().isNull()) {
        label->move(entry.geometry.topLeft());
        label->adjustSize();
        return;
    }
    QRect place = entry.geometry;
    // A label 100 wide whose caption needs 130 becomes 130; one that needs 80 stays at 100.
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
}

} // namespace

QWidget* WindowControls::find(std::string_view name) const {
    const QString wanted = Text(name);
    for (QWidget* control : controls_)
        if (control->objectName() == wanted)
            return control;
    // get casts this null to null and throws, so its callers need no check of their own.
    return nullptr;
}

std::span<QWidget* const> WindowControls::row(int k) const {
    // Row 0 comes out empty too, since BuildControls files nothing under it. The span views this
    // object's own vector and must not outlive it.
    if (k < 0 || std::size_t(k) >= rows_.size())
        return {};
    return rows_[std::size_t(k)];
}

void WindowControls::showRow(int k, bool shown) const {
    for (QWidget* control : row(k))
        control->setVisible(shown);
}

WindowControls BuildControls(QWidget* parent, std::span<const ControlEntry> table) {
    CheckTable(table);
    WindowControls built;
    QWidget* previousInTab = nullptr;
    for (const ControlEntry& entry : table) {
        QWidget* control = Create(entry, parent);
        control->setObjectName(Text(entry.name));
        // The form font comes from the window, so it follows the window's.
        if (entry.font != kFormFont)
            control->setFont(FormFont(entry.font.points, entry.font.bold));
        Place(entry, control);
        if (!entry.accessibleName.empty()) {
            control->setAccessibleName(Text(entry.accessibleName));
            // A screen reader on Linux reads an editable combo box by its text
            // part, which has the focus; the box itself it names by its text.
            if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
                box->lineEdit()->setAccessibleName(Text(entry.accessibleName));
        }
        // An explicit hide also keeps the control hidden when its parent is shown later.
        if (entry.start == Start::Hidden)
            control->hide();
        // Links each control that Tab can reach to the one before it: for an edit, a label and a
        // button, the single link is edit to button.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousInTab)
                QWidget::setTabOrder(previousInTab, control);
            previousInTab = control;
        }

        built.controls_.push_back(control);
        if (entry.row > 0) {
            // Grows only, so rows may come in any order. If row 3 comes first, there are four
            // lists, 0 to 3, and the lower ones stay empty until used.
            if (built.rows_.size() <= std::size_t(entry.row))
                built.rows_.resize(std::size_t(entry.row) + 1);
            built.rows_[std::size_t(entry.row)].push_back(control);
        }
    }
    // A label may stand before its buddy in the table, so the links wait until all controls exist.
    // CheckTable has made sure that both names are found.
    for (const ControlEntry& entry : table)
        if (!entry.buddy.empty())
            built.get<QLabel>(entry.name)->setBuddy(built.get(entry.buddy));
    return built;
}

} // namespace common
