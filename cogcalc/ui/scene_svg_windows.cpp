#include "cogcalc/ui/scene_export.h"

#include "common/exceptions.h"

namespace cogcalc {

// The Qt of the Windows build has no SVG module.
QByteArray SceneSvg(const SceneView& /*view*/, QSize /*size*/) {
    throw common::Exception("Obrázek SVG tato verze pro Windows neukládá; uložte jej jako PNG.");
}

} // namespace cogcalc
