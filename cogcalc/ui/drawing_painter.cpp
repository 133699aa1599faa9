/*
 * Turns the shapes of a ViewDrawing into QPainter calls. PaintDrawing fills the background and
 * then visits the shapes in list order, so a later shape covers an earlier one. The visitor sets
 * the pen, brush or font a shape needs before drawing it, so no shape relies on what the previous
 * one left behind. Labels are set in fonts made by DrawingFont and DrawingTextWidth measures in
 * the same fonts, so both agree as long as they start from the same base font.
 */
#include "cogcalc/ui/drawing_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <memory>

namespace cogcalc {
namespace {

QPointF At(const Eigen::Vector2d& p) {
    return {p.x(), p.y()};
}

QRectF Rect(const Box2& box) {
    return {At(box.min()), At(box.max())};
}

QPen Pen(const Stroke& stroke) {
    // Indexed by the numeric value of the dash, so the order here must follow the enumerators and
    // a new dash needs an entry.
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine};
    // Flat ends: round caps cost the raster engine tenfold.
    return {InkColour(stroke.ink, stroke.line), stroke.width, kStyles[int(stroke.dash)],
            Qt::FlatCap};
}

// The visitor for std::visit: an alternative of DrawnShape without an overload here does not
// compile.
class Painter {
  public:
    // Both fonts are made once per drawing, before a label replaces the painter's own font.
    explicit Painter(QPainter& painter)
        : p_(painter), font_(DrawingFont(painter.font())),
          bold_(DrawingFont(painter.font(), true)) {}

    void operator()(const DrawnRectangle& r) {
        p_.setPen(Pen(r.stroke));
        // Filled, not just outlined: the box hides whatever was drawn earlier beneath it.
        p_.setBrush(InkColour(Ink::Background));
        p_.drawRect(Rect(r.box));
    }

    void operator()(const DrawnSegment& s) {
        p_.setPen(Pen(s.stroke));
        // One path per segment, so an SVG holds one element per line.
        QPainterPath path(At(s.from));
        path.lineTo(At(s.to));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }

    void operator()(const DrawnPolygon& polygon) {
        QPolygonF points;
        for (const Eigen::Vector2d& p : polygon.points)
            points << At(p);
        p_.setPen(Pen(polygon.stroke));
        p_.setBrush(Qt::NoBrush);
        // drawPolygon joins the last point to the first, so the list need not repeat it.
        p_.drawPolygon(points);
    }

    void operator()(const DrawnMarker& m) {
        const QColor colour = InkColour(m.ink, m.line);
        const QPointF c = At(m.at);
        const double r = m.radius;
        switch (m.shape) {
        case MarkerShape::Disc:
            p_.setPen(Qt::NoPen);
            p_.setBrush(colour);
            p_.drawEllipse(c, r, r);
            break;
        case MarkerShape::Diamond:
            p_.setPen(QPen(colour, 1));
            p_.setBrush(colour);
            // Top, right, bottom, left: radius 4 at (10, 10) gives (10, 6), (14, 10), (10, 14),
            // (6, 10).
            p_.drawPolygon(QPolygonF{c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r),
                                     c + QPointF(-r, 0)});
            break;
        case MarkerShape::CrossedSquare:
            p_.setPen(QPen(colour, 1));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)));
            p_.drawLine(c - QPointF(r, r), c + QPointF(r, r));
            p_.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
            break;
        }
    }

    void operator()(const DrawnLabel& label) {
        p_.setFont(label.bold ? bold_ : font_);
        p_.setPen(InkColour(label.ink, label.line));
        // Given a point, drawText takes y as the text's baseline, not its top; hence the label's
        // own baseline beside the box's left edge.
        p_.drawText(QPointF(label.box.min().x(), label.baseline),
                    QString::fromStdString(label.text));
    }

  private:
    QPainter& p_;
    QFont font_, bold_;
};

} // namespace

QColor InkColour(Ink ink, int line) {
    // fromRgb ignores the alpha bits, so inks come out opaque.
    return QColor::fromRgb(QRgb(InkRgb(ink, line)));
}

QFont DrawingFont(const QFont& base, bool bold) {
    QFont font = base;
    // Pixels rather than points, so the size does not vary with the device's resolution; the cast
    // drops any fraction.
    font.setPixelSize(int(kFontPixels));
    font.setBold(bold);
    return font;
}

TextWidth DrawingTextWidth(const QFont& base) {
    // Copies of the returned function share these metrics and keep them alive after this call.
    auto plain = std::make_shared<QFontMetricsF>(DrawingFont(base));
    auto bold = std::make_shared<QFontMetricsF>(DrawingFont(base, true));
    return [plain, bold](std::string_view utf8, bool isBold) {
        const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return (isBold ? *bold : *plain).horizontalAdvance(text);
    };
}

void PaintDrawing(QPainter& painter, const ViewDrawing& drawing) {
    // The hint, pen, brush and font changed below are undone by the matching restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), InkColour(Ink::Background));
    Painter paint(painter);
    for (const DrawnShape& shape : drawing.shapes)
        std::visit(paint, shape);
    painter.restore();
}

} // namespace cogcalc
