// A window with a fixed layout as a table of controls, built by one function.
//
//   constexpr ControlEntry kControls[] = {
//       {"Edit1", Kind::Edit, {24, 16, 73, 21}, "Edit1"},
//       {"Label12", Kind::Label, {480, 56, 0, 0}, "Zavěšení č. 1", Bold(10), Start::Shown, 1},
//       {"buttonuloz", Kind::Button, {792, 560, 145, 25}, "Ulož výsledky...", kFormFont,
//        Start::Hidden},
//   };
//   WindowControls controls = BuildControls(this, kControls);
//   edit1_ = controls.get<QLineEdit>("Edit1");
//
// A row that needs only some of the later fields may name its fields
// instead: {.name = "ComboBox1", .kind = Kind::ComboBox, ..., .items = kItems}.
//
// Each row becomes one child of the parent, with the row's name as its object
// name, in table order; that order is also the tab order (controls that take
// no focus, the labels, are left out of it, hidden ones are skipped by Tab).
// Positions are client-area pixels at 96 dpi.
//
//   kind      class        text is                    size 0 x 0
//   Label     QLabel       its caption, plain text    sized to the caption
//   Edit      QLineEdit    its start text             (not allowed)
//   ComboBox  QComboBox    the text shown, no item    (not allowed)
//                          chosen; editable, items
//                          from `items`
//   Button    QPushButton  its caption                (not allowed)
//   CheckBox  QCheckBox    its caption                (not allowed)
//
// A label given a size keeps its place and height and only widens where its
// caption needs more room in the font at hand. An edit takes a text of any
// length. A control in the form font inherits the window's font; any other
// font is the form font's family at that size.
//
// A fault in a table is a programming error, and BuildControls throws
// std::logic_error naming the row before it creates anything: a row without
// a name, a name twice, a negative row, a buddy that is not in the table or
// given to a control that is no label, a ticked control that is no check
// box, a control other than a label without a size.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class Kind { Label, Edit, ComboBox, Button, CheckBox };

// The form font (8 pt) or another size of its family, bold or not.
struct FontChoice {
    int points = 8;
    bool bold = false;
    friend constexpr bool operator==(const FontChoice&, const FontChoice&) = default;
};
inline constexpr FontChoice kFormFont{};
constexpr FontChoice Bold(int points) {
    return {points, true};
}

// How the control starts: shown, hidden, or shown and ticked (check boxes).
enum class Start { Shown, Hidden, Ticked };

struct ControlEntry {
    std::string_view name; // the object name
    Kind kind;
    QRect geometry;
    std::string_view text = {}; // UTF-8
    FontChoice font = kFormFont;
    Start start = Start::Shown;
    // Controls shown and hidden together share a row number (the measurement
    // window's suspensions 1 to 5); 0 is no row.
    int row = 0;
    std::string_view accessibleName = {}; // UTF-8; empty: none set (a combo box: its text part too)
    std::string_view buddy = {};          // a label: the control it names
    std::span<const std::string_view> items = {}; // a combo box: its items, UTF-8
};

// The controls of one built window, to take the window's members from.
// Holds plain pointers: it must not outlive the parent it was built in.
class WindowControls {
  public:
    // The control with this object name as the class its kind makes; throws
    // std::logic_error naming it when the table has no such control.
    template <typename Control = QWidget> Control* get(std::string_view name) const {
        if (auto* control = qobject_cast<Control*>(find(name)))
            return control;
        throw std::logic_error("The window has no " +
                               std::string(Control::staticMetaObject.className()) + " " +
                               std::string(name));
    }

    // The controls of row k in table order; empty for a row that has none.
    std::span<QWidget* const> row(int k) const;

    // Shows or hides every control of row k.
    void showRow(int k, bool shown) const;

  private:
    friend WindowControls BuildControls(QWidget* parent, std::span<const ControlEntry> table);

    QWidget* find(std::string_view name) const;

    std::vector<QWidget*> controls_;          // in table order
    std::vector<std::vector<QWidget*>> rows_; // by row number
};

// Builds the table's controls as children of parent.
WindowControls BuildControls(QWidget* parent, std::span<const ControlEntry> table);

} // namespace common
