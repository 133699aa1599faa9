#include "common/gui/message_box.h"

#include "common/error_display.h"

#include <QMessageBox>

#include <utility>

namespace common {
namespace {

ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}

} // namespace

void ShowErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // A message may quote a coordinate file or a field: never render markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ReportFailure(const QString& caption, const std::string& message) {
    const QString text = QString::fromStdString(MessageForDisplay(message));
    if (Presenter())
        Presenter()(caption, text);
    else
        ShowErrorBox(caption, text);
}

} // namespace common
