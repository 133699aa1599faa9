// The 3-D view of the analysis window: the scene of analysis_scene.h seen
// through the camera of view_camera.h, painted with QPainter. The same paint
// function serves the widget, an image, an SVG and the report's PDF page.
//
//   left drag       turn (ViewCamera::Drag)
//   wheel           zoom
//   double click    the view it opened with: isometric, zoom 1
//   1 2 3 4         from the front (x-z), the top (x-y), the side (y-z), isometric
//   0, Home         as the double click
//   arrows          turn by 10 pixels' worth;  + and -  zoom
//
// Each suspension line is one stroked path in its own colour (LineColour),
// so an SVG holds exactly one path per line; c is a filled disc of
// kCentreColour painted over everything but the legend and the axis triad.
#pragma once

#include "cogcalc/view/analysis_scene.h"
#include "cogcalc/view/view_camera.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

class QPainter;

namespace cogcalc {

class SceneView : public QWidget {
    Q_OBJECT
  public:
    static const QColor kCentreColour;
    static const QColor kBackground;
    static QColor LineColour(int number); // suspension 1, 2, ...

    explicit SceneView(QWidget* parent = nullptr);

    // A new scene keeps the way it is looked at; the camera is framed on it.
    void setScene(AnalysisScene scene);
    const AnalysisScene& scene() const { return scene_; }

    const ViewCamera& camera() const { return camera_; }
    void showPreset(ViewPreset preset);
    void resetView();

    // Paints the scene into the area as the widget would at that size.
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
    AnalysisScene scene_;
    ViewCamera camera_;
    QPoint dragFrom_;
    bool dragging_ = false;
};

} // namespace cogcalc
