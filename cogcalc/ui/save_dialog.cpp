#include "cogcalc/ui/save_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace cogcalc {

QString RunSaveDialog(QWidget* parent, const QString& initialDir) {
    // An empty caption leaves the dialog's own "Save As" title.
    QFileDialog dialog(parent, QString(), initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The log is replaced at every save anyway; asking here would only repeat it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace cogcalc
