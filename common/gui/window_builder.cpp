#include "common/gui/window_builder.h"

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

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

[[noreturn]] void Fault(const ControlSpec& spec, const char* what) {
    throw std::logic_error("Window table row \"" + std::string(spec.name) + "\": " + what);
}

// Every fault is found before the first control exists, so a bad table
// leaves the parent as it was.
void CheckTable(std::span<const ControlSpec> table) {
    auto named = [&](std::string_view name) {
        return std::count_if(table.begin(), table.end(),
                             [&](const ControlSpec& other) { return other.name == name; });
    };
    for (const ControlSpec& spec : table) {
        if (spec.name.empty())
            Fault(spec, "no name");
        if (named(spec.name) > 1)
            Fault(spec, "the name is used twice");
        if (!spec.buddy.empty() && spec.kind != Kind::Label)
            Fault(spec, "only a label has a buddy");
        if (!spec.buddy.empty() && named(spec.buddy) == 0)
            Fault(spec, "the buddy is not in the table");
        if (spec.row < 0)
            Fault(spec, "a negative row");
        if (spec.start == Start::Ticked && spec.kind != Kind::CheckBox)
            Fault(spec, "only a check box starts ticked");
        if (spec.kind != Kind::Label && spec.geometry.isEmpty())
            Fault(spec, "no size");
    }
}

QWidget* Create(const ControlSpec& spec, QWidget* parent) {
    const QString text = Text(spec.text);
    switch (spec.kind) {
    case Kind::Label: {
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
        box->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view item : spec.items)
            box->addItem(Text(item));
        box->setCurrentIndex(-1);
        box->setEditText(text);
        return box;
    }
    case Kind::Button:
        return new QPushButton(text, parent);
    case Kind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        box->setChecked(spec.start == Start::Ticked);
        return box;
    }
    }
    return nullptr;
}

// A label's caption goes in once its font is set, so that it is measured in it.
void Place(const ControlSpec& spec, QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label) {
        control->setGeometry(spec.geometry);
        return;
    }
    label->setText(Text(spec.text));
    if (spec.geometry.size().isNull()) {
        label->move(spec.geometry.topLeft());
        label->adjustSize();
        return;
    }
    QRect place = spec.geometry;
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
    label->setGeometry(place);
}

} // namespace

QWidget* WindowControls::find(std::string_view name) const {
    const QString wanted = Text(name);
    for (QWidget* control : controls_)
        if (control->objectName() == wanted)
            return control;
    return nullptr;
}

std::span<QWidget* const> WindowControls::row(int k) const {
    if (k < 0 || std::size_t(k) >= rows_.size())
        return {};
    return rows_[std::size_t(k)];
}

void WindowControls::showRow(int k, bool shown) const {
    for (QWidget* control : row(k))
        control->setVisible(shown);
}

WindowControls BuildControls(QWidget* parent, std::span<const ControlSpec> table) {
    CheckTable(table);
    WindowControls built;
    QWidget* previousInTab = nullptr;
    for (const ControlSpec& spec : table) {
        QWidget* control = Create(spec, parent);
        control->setObjectName(Text(spec.name));
        // The form font comes from the window, so it follows the window's.
        if (spec.font != kFormFont)
            control->setFont(FormFont(spec.font.points, spec.font.bold));
        Place(spec, control);
        if (!spec.accessibleName.empty()) {
            control->setAccessibleName(Text(spec.accessibleName));
            // A screen reader on Linux reads an editable combo box by its text
            // part, which has the focus; the box itself it names by its text.
            if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
                box->lineEdit()->setAccessibleName(Text(spec.accessibleName));
        }
        if (spec.start == Start::Hidden)
            control->hide();
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousInTab)
                QWidget::setTabOrder(previousInTab, control);
            previousInTab = control;
        }

        built.controls_.push_back(control);
        if (spec.row > 0) {
            if (built.rows_.size() <= std::size_t(spec.row))
                built.rows_.resize(std::size_t(spec.row) + 1);
            built.rows_[std::size_t(spec.row)].push_back(control);
        }
    }
    for (const ControlSpec& spec : table)
        if (!spec.buddy.empty())
            built.get<QLabel>(spec.name)->setBuddy(built.get(spec.buddy));
    return built;
}

} // namespace common
