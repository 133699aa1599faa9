// The file-open dialog behind the measurement window's browse button. The
// window calls it through OpenDialog so that tests can stand in for the
// operator without a real dialog.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace cogcalc {

// Returns the chosen file's full path, or an empty text when cancelled.
using OpenDialog =
    std::function<QString(QWidget* parent, const QString& title, const QString& initialDir)>;

// Qt's modal open dialog: starts in initialDir with an empty name, no type
// filter and no default extension; accepts a typed name of a file that does
// not exist (the load reports it later).
QString RunOpenDialog(QWidget* parent, const QString& title, const QString& initialDir);

} // namespace cogcalc
