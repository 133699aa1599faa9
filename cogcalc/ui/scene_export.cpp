/*
 * Renders the scene for files and for the report. ScenePng and SceneSvg follow the camera the
 * operator has set, while SceneFigureDrawing builds a camera of its own and borrows just the
 * scene, the options and the font from the view. PaintSceneFigure paints that drawing with the
 * caller's painter.
 */
#include "cogcalc/ui/scene_export.h"

#include "cogcalc/ui/drawing_painter.h"
#include "cogcalc/ui/scene_view.h"
#include "cogcalc/view/drawing_svg.h"
#include "cogcalc/view/measurement_report.h"
#include "common/numbers/decimal_separator.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace cogcalc {
namespace {

// An inch is 0.0254 m, so 96 dpi is about 3780 dots per metre, the unit QImage takes.
constexpr double kScreenDotsPerMetre = 96 / 0.0254;

// A number outside ReportFigure also ends at the isometric view.
ViewPreset FigurePreset(int figure) {
    switch (ReportFigure(figure)) {
    case ReportFigure::Front:
        return ViewPreset::Front;
    case ReportFigure::Top:
        return ViewPreset::Top;
    case ReportFigure::Side:
        return ViewPreset::Side;
    case ReportFigure::Isometric:
        break;
    }
    return ViewPreset::Isometric;
}

} // namespace

QByteArray ScenePng(const SceneView& view, QSize size) {
    // A 400 px view needs 1800 / 400 = 4.5, which beats 3; the inner max keeps a zero width from
    // dividing by zero.
    const double scale =
        std::max<double>(kPictureScale, double(kMinPictureWidth) / std::max(size.width(), 1));
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(kScreenDotsPerMetre * scale)));
    image.setDotsPerMeterY(int(std::lround(kScreenDotsPerMetre * scale)));
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.scale(scale, scale);
        view.paintScene(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SceneSvg(const SceneView& view, QSize size) {
    const std::string svg =
        DrawingSvg(view.drawing(QSizeF(size)), QFontInfo(view.font()).family().toStdString(),
                   "Analýza měření", view.accessibleDescription().toStdString());
    return QByteArray(svg.data(), qsizetype(svg.size()));
}

bool PictureIsSvg(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

ViewDrawing SceneFigureDrawing(const SceneView& view, QSizeF size, int figure) {
    // A fresh camera leaves the view's own zoom and turn untouched.
    ViewCamera camera;
    camera.Frame(view.scene().middle, view.scene().radius);
    camera.SetPreset(FigurePreset(figure));
    camera.SetViewport(size.width(), size.height());
    DrawingOptions options = view.options();
    options.legend = ReportFigure(figure) == ReportFigure::Isometric;
    options.separator = common::DecimalSeparator();
    return DrawView(view.scene(), camera, options, DrawingTextWidth(view.font()));
}

void PaintSceneFigure(const SceneView& view, QPainter& painter, QSizeF size, int figure) {
    // The caller's font comes back after the figure.
    painter.save();
    painter.setFont(view.font());
    PaintDrawing(painter, SceneFigureDrawing(view, size, figure));
    painter.restore();
}

} // namespace cogcalc
