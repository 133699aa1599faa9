/*
 * Adds Return, Enter and Escape handling to a window through event filters, without subclassing
 * its widgets. A key goes first to the focused control, where the filter on push buttons consumes
 * a plain Return or Enter. What the control leaves unused travels up to the window, where the
 * second filter presses the default button or closes the window.
 */
#include "common/gui/keyboard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace common {
namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Enter on the number pad carries KeypadModifier and still counts as plain; Ctrl+Enter does not.
bool Unmodified(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Presses the button a Return or Enter was sent to.
class EnterOnButton : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !IsEnter(key) || !Unmodified(key))
            return false;
        if (!key.isAutoRepeat())
            button->click();
        // Consumed for repeats too, so a held key does not travel on to the window's default
        // button.
        return true;
    }
};

// Sees the keys that reach the window because its focused control left them.
class WindowKeys : public QObject {
  public:
    WindowKeys(QWidget* window, QPushButton* defaultButton)
        : QObject(window), window_(window), defaultButton_(defaultButton) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!Unmodified(key))
            return false;
        if (IsEnter(key) && defaultButton_) {
            if (!key.isAutoRepeat() && defaultButton_->isEnabled() && defaultButton_->isVisible())
                defaultButton_->click();
            // Swallowed even when the default button is disabled or hidden.
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            window_->close();
            return true;
        }
        return false;
    }

  private:
    QWidget* window_;
    QPushButton* defaultButton_;
};

} // namespace

void EnterPressesFocusedButton(QWidget* window) {
    // One filter serves the buttons at any depth; the window owns it.
    auto* filter = new EnterOnButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void SaveWindowKeys(QWidget* window, QPushButton* defaultButton) {
    EnterPressesFocusedButton(window);
    window->installEventFilter(new WindowKeys(window, defaultButton));
}

} // namespace common
