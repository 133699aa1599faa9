#include "cogcalc/ui/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

namespace cogcalc {
namespace {

QString RunFileDialog(QWidget* parent, const QString& title, const QString& initialDir,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, initialDir);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The log is replaced at every save anyway; asking here would only repeat it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString RunOpenDialog(QWidget* parent, const QString& title, const QString& initialDir) {
    return RunFileDialog(parent, title, initialDir, QFileDialog::AcceptOpen);
}

QString RunSaveDialog(QWidget* parent, const QString& initialDir) {
    // An empty caption leaves the dialog's own "Save As" title.
    return RunFileDialog(parent, QString(), initialDir, QFileDialog::AcceptSave);
}

void AdoptChosenFile(QLineEdit* nameField, const QString& chosen) {
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    // Qt names files with "/" everywhere; a Windows user reads and types "\".
    nameField->setText(QDir::toNativeSeparators(file.absoluteFilePath()));
    QDir::setCurrent(file.absolutePath());
}

} // namespace cogcalc
