// Paints a flat drawing of the view (cogcalc/view/view_drawing.h) with
// QPainter: on the widget, into an image, on a PDF page. The painter's
// coordinates are the drawing's pixels; a scaled painter scales it all,
// texts included (they are set in pixels, kFontPixels). DrawingTextWidth
// measures texts as PaintDrawing sets them, for DrawView.
#pragma once

#include "cogcalc/view/view_drawing.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace cogcalc {

QColor InkColour(Ink ink, int line = 0);

// The font every text of the drawing is set in: the painter's family at
// kFontPixels.
QFont DrawingFont(const QFont& base, bool bold = false);

// The width of a text in DrawingFont(base).
TextWidth DrawingTextWidth(const QFont& base);

void PaintDrawing(QPainter& painter, const ViewDrawing& drawing);

} // namespace cogcalc
