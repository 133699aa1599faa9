/*
 * Runs a stack-allocated Qt file dialog to its end and hands back the first path selected in it.
 */
#include "cogcalc/ui/open_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace cogcalc {

QString RunOpenDialog(QWidget* parent, const QString& title, const QString& initialDir) {
    QFileDialog dialog(parent, title, initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile would refuse a typed name that is not on disk.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace cogcalc
