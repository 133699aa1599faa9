/*
 * Keeps a scene, a camera and drawing options, and redraws from them whenever one changes. Setters
 * and input handlers alter that state and call update(); paintEvent then asks drawing() for a flat
 * drawing and paints it. A mouse drag runs from press through moves to release, with dragging_
 * saying what the moves do and dragFrom_ where the last one ended.
 */
#include "cogcalc/ui/scene_view.h"

#include "cogcalc/ui/drawing_painter.h"
#include "common/numbers/decimal_separator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace cogcalc {

SceneView::SceneView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sceneView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(260, 240);
    setAccessibleName(QStringLiteral("3D pohled na měření"));
    setAccessibleDescription(QStringLiteral(
        "Trojrozměrný pohled na měření: přímky zavěšení s čísly a změřenými body, společné "
        "kolmice dvojic přímek, dílčí těžiště, těžiště T podle výsledku a těžiště c metodou "
        "nejmenších čtverců se zvětšeným elipsoidem 95 % a slabou osou, měřítko a legenda. "
        "Tažení levým tlačítkem otáčí, pravým či prostředním nebo se Shiftem posouvá, kolečko "
        "mění měřítko, dvojklik vrací výchozí pohled; klávesy 1 až 4 dávají pohled zepředu, "
        "shora, zboku a izometrický."));
    // Gives the camera a viewport before the first resize event arrives.
    camera_.SetViewport(width(), height());
}

void SceneView::setScene(AnalysisScene scene) {
    scene_ = std::move(scene);
    camera_.Frame(scene_.middle, scene_.radius);
    update();
}

void SceneView::showPreset(ViewPreset preset) {
    camera_.SetPreset(preset);
    update();
}

void SceneView::resetView() {
    camera_.Reset();
    update();
}

void SceneView::setLegendShown(bool shown) {
    options_.legend = shown;
    update();
}

void SceneView::setGridShown(bool shown) {
    options_.grid = shown;
    update();
}

void SceneView::setUnit(std::string unit) {
    options_.unit = std::move(unit);
    update();
}

// Works on copies, so a picture at another size leaves the widget's camera as it was. The
// separator is read at each call and so follows a change of setting at the next repaint.
ViewDrawing SceneView::drawing(QSizeF size) const {
    ViewCamera camera = camera_;
    camera.SetViewport(size.width(), size.height());
    DrawingOptions options = options_;
    options.separator = common::DecimalSeparator();
    return DrawView(scene_, camera, options, DrawingTextWidth(font()));
}

// The clip is set after the shift, so it is given in the area's own coordinates, starting at (0,
// 0).
void SceneView::paintScene(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), area.size()));
    painter.setFont(font());
    PaintDrawing(painter, drawing(area.size()));
    painter.restore();
}

void SceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScene(painter, QRectF(rect()));
}

// No update() is needed: Qt repaints a widget that has been resized.
void SceneView::resizeEvent(QResizeEvent*) {
    camera_.SetViewport(width(), height());
}

// A second button pressed during a drag takes over its mode and starting point; other buttons
// leave the drag alone.
void SceneView::mousePressEvent(QMouseEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton)
        dragging_ = shift ? Dragging::Pan : Dragging::Turn;
    else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        dragging_ = Dragging::Pan;
    else
        return;
    dragFrom_ = event->position().toPoint();
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == Dragging::No)
        return;
    const QPoint at = event->position().toPoint();
    // The step since the last event, not since the press: positions 100, 104, 110 turn by 4 and
    // then by 6.
    const QPoint by = at - dragFrom_;
    if (dragging_ == Dragging::Turn)
        camera_.Drag(by.x(), by.y());
    else
        camera_.Pan(by.x(), by.y());
    dragFrom_ = at;
    update();
}

void SceneView::mouseReleaseEvent(QMouseEvent* event) {
    // With two buttons down, releasing one does not end the drag.
    if (dragging_ != Dragging::No &&
        !(event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        // Takes in the last stretch up to the release point; it must run while dragging_ is still
        // set, or it would return at once.
        mouseMoveEvent(event);
        dragging_ = Dragging::No;
    }
}

// Qt sends this event in place of the second press, so no drag begins with it.
void SceneView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        resetView();
}

void SceneView::wheelEvent(QWheelEvent* event) {
    // Qt counts 120 for one notch of a common wheel, the same step the + and - keys pass.
    camera_.Wheel(event->angleDelta().y());
    update();
}

void SceneView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_1:
        showPreset(ViewPreset::Front);
        break;
    case Qt::Key_2:
        showPreset(ViewPreset::Top);
        break;
    case Qt::Key_3:
        showPreset(ViewPreset::Side);
        break;
    case Qt::Key_4:
        showPreset(ViewPreset::Isometric);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        resetView();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Each arrow acts as a mouse drag of 10 pixels in its direction.
        const int dx = event->key() == Qt::Key_Left ? -10 : event->key() == Qt::Key_Right ? 10 : 0;
        const int dy = event->key() == Qt::Key_Up ? -10 : event->key() == Qt::Key_Down ? 10 : 0;
        camera_.Drag(dx, dy);
        update();
        break;
    }
    case Qt::Key_Plus:
    // On many keyboards + is Shift with =, so the bare key zooms in too.
    case Qt::Key_Equal:
        camera_.Wheel(120);
        update();
        break;
    case Qt::Key_Minus:
        camera_.Wheel(-120);
        update();
        break;
    default:
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace cogcalc
