// The flat drawing of the view (view_drawing.h) as an SVG document, written
// by svg_writer.h: the same primitives in the same paint order as the
// window paints them, so the file shows what the view shows, with the
// viewBox of the drawing's size, everything clipped to it, and every text in
// the window's font family by name. No Qt.
//
// The dashes follow the window's pen styles, in units of the stroke width:
// Dashed 4 on, 2 off; DashDot 4 on, 2 off, 1 on, 2 off.
#pragma once

#include "cogcalc/view/view_drawing.h"

#include <string>
#include <string_view>

namespace cogcalc {

std::string DrawingSvg(const ViewDrawing& drawing, std::string_view fontFamily,
                       std::string_view title = {}, std::string_view description = {});

} // namespace cogcalc
