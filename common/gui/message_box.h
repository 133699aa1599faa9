// The modal message box in which a failure is shown. Tests replace the
// presenter with a recorder, so no box ever waits for a click in a test.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace common {

using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;

// The stop icon, one OK button, the text always as plain text.
void ShowErrorBox(const QString& caption, const QString& text);

// Replaces the presenter (an empty function restores the message box) and
// returns the previous one.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

// Shows a failure: its message with the full-stop rule, the application
// title as caption.
void ReportFailure(const QString& caption, const std::string& message);

} // namespace common
