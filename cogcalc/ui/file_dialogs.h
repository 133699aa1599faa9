// The file dialogs behind the two browse buttons "...". The windows call them
// through OpenDialog and SaveDialog so that tests can stand in for the
// operator without a real dialog. Both start in the given folder with an
// empty name, no type filter and no default extension, and return the chosen
// file's full path, or an empty text when cancelled.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace cogcalc {

using OpenDialog =
    std::function<QString(QWidget* parent, const QString& title, const QString& initialDir)>;
using SaveDialog = std::function<QString(QWidget* parent, const QString& initialDir)>;

// Qt's modal open dialog; accepts a typed name of a file that does not exist
// (the load reports it later).
QString RunOpenDialog(QWidget* parent, const QString& title, const QString& initialDir);

// Qt's modal save dialog with its own title; takes an existing file without
// asking whether to replace it.
QString RunSaveDialog(QWidget* parent, const QString& initialDir);

// What a confirmed choice does: the full path goes into the window's name
// field, and, since the dialogs do not keep the current directory, the
// chosen file's folder becomes it; later relative names resolve there.
// An empty choice (cancelled) changes nothing.
void AdoptChosenFile(QLineEdit* nameField, const QString& chosen);

} // namespace cogcalc
