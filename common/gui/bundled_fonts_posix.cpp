#include "common/gui/bundled_fonts.h"

namespace common {

// The system's fontconfig has DejaVu: the package depends on it.
const QStringList& LoadBundledFonts() {
    static const QStringList none;
    return none;
}

} // namespace common
