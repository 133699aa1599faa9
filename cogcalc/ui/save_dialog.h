// The file-save dialog behind the save window's browse button. The window
// calls it through SaveDialog so that tests can stand in for the operator
// without a real dialog.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace cogcalc {

// Returns the chosen file's full path, or an empty text when cancelled.
using SaveDialog = std::function<QString(QWidget* parent, const QString& initialDir)>;

// Qt's modal save dialog with its own title: starts in initialDir with an
// empty name, no type filter and no default extension, and takes an existing
// file without asking whether to replace it.
QString RunSaveDialog(QWidget* parent, const QString& initialDir);

} // namespace cogcalc
