/*
 * Gives a window a total size, frame included, by taking the frame margins off its client area
 * once they are known. FitOuterSize creates a helper that the window owns as its parent. It sets
 * the whole size at first, then tries the fit at the window's show, move and resize events until a
 * frame is reported.
 */
#include "common/gui/outer_size.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace common {
namespace {

class OuterSizeFitter : public QObject {
  public:
    OuterSizeFitter(QWidget* window, QSize outer, OuterPlacement placement)
        : QObject(window), window_(window), outer_(outer), placement_(placement) {
        window->resize(outer);
        centre();
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window_ &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
            fitOnceFramed();
        return false;
    }

  private:
    void fitOnceFramed() {
        const QWindow* handle = window_->windowHandle();
        if (!handle || !window_->isVisible())
            return;
        const QMargins frame = handle->frameMargins();
        // Null margins count as not framed yet: the filter stays on for a later event.
        if (frame.isNull())
            return;
        // Comes before the resize, whose own event would otherwise lead back here.
        window_->removeEventFilter(this);
        window_->resize(outer_.shrunkBy(frame));
        centre();
        deleteLater();
    }

    void centre() {
        if (placement_ != OuterPlacement::Centred)
            return;
        const QScreen* screen = window_->screen();
        if (!screen)
            return;
        const QRect desktop = screen->availableGeometry();
        // 800 x 600 on a 1920 x 1040 area at 0, 0 goes to 560, 220.
        window_->move(desktop.x() + (desktop.width() - outer_.width()) / 2,
                      desktop.y() + (desktop.height() - outer_.height()) / 2);
    }

    QWidget* window_;
    QSize outer_;
    OuterPlacement placement_;
};

} // namespace

void FitOuterSize(QWidget* window, QSize outer, OuterPlacement placement) {
    new OuterSizeFitter(window, outer, placement);
}

} // namespace common
