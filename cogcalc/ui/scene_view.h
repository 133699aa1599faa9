// The 3-D view of the analysis window: the scene of analysis_scene.h seen
// through the camera of view_camera.h, as the flat drawing of
// view_drawing.h, painted by drawing_painter.h. The same drawing serves the
// widget, an image, an SVG and the report's PDF page.
//
//   left drag                  turn (ViewCamera::Drag)
//   right or middle drag,      pan (ViewCamera::Pan)
//   Shift + left drag
//   wheel                      zoom
//   double click, 0, Home      the view it opened with: isometric, zoom 1, no pan
//   1 2 3 4                    from the front (x-z), the top (x-y), the side (y-z), isometric
//   arrows                     turn by 10 pixels' worth;  + and -  zoom
//
// The keys act only while the view has the focus.
#pragma once

#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/view_camera.h"
#include "cogcalc/view/view_drawing.h"

#include <QPoint>
#include <QWidget>

class QPainter;

namespace cogcalc {

class SceneView : public QWidget {
    Q_OBJECT
  public:
    explicit SceneView(QWidget* parent = nullptr);

    // A new scene keeps the way it is looked at; the camera is framed on it.
    void setScene(AnalysisScene scene);
    const AnalysisScene& scene() const { return scene_; }

    const ViewCamera& camera() const { return camera_; }
    // The camera as the drawing at the view's size projects: onto its plot.
    ViewCamera drawnCamera() const { return drawing(QSizeF(size())).camera; }
    void showPreset(ViewPreset preset);
    void resetView();

    void setLegendShown(bool shown);
    void setGridShown(bool shown);
    void setUnit(std::string unit); // UTF-8, of the scale bar
    const DrawingOptions& options() const { return options_; }

    // The drawing of the view at that size in pixels, as the widget would
    // show it at that size (the decimal separator of the moment).
    ViewDrawing drawing(QSizeF size) const;
    // Paints the drawing of that size into the area.
    void paintScene(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override { return {640, 560}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Dragging { No, Turn, Pan };

    AnalysisScene scene_;
    ViewCamera camera_;
    DrawingOptions options_;
    QPoint dragFrom_;
    Dragging dragging_ = Dragging::No;
};

} // namespace cogcalc
