// The fonts the programs bring with them. On Linux the package depends on
// DejaVu and fontconfig finds it; Windows has no DejaVu, so the Windows
// packages carry the DejaVu Sans faces in fonts\ beside the program, loaded
// here at start. The windows and the PDF report then use the same families,
// and so the same widths, as on Linux.
#pragma once

#include <QStringList>

namespace common {

// Loads the bundled fonts once (Windows: every fonts\*.ttf beside the
// program; Linux: nothing). Needs the application object. Returns the
// families that came from them, in file order; empty where nothing was
// loaded.
const QStringList& LoadBundledFonts();

} // namespace common
