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

// Shows a failure: its message with the full-stop rule, shortened for the
// box, the application title as caption.
void ReportFailure(const QString& caption, const std::string& message);

// A message may quote a whole field or file line, megabytes long, which a box
// would take minutes to lay out. Up to kMaxShownCharacters characters (code
// points) a text is shown as it is, so every ordinary message is. A longer
// one keeps its first kShownHeadCharacters and its last kShownTailCharacters
// (the reason, after the quote) around "…", breakable every
// kBreakEveryCharacters characters by invisible zero-width spaces so that it
// wraps instead of running off the box, and says how long it was:
//   "'7777…7777' is not a valid floating point value.\n\n"
//   "(Zpráva je zkrácena, celá má 5 242 927 znaků.)"
inline constexpr qsizetype kMaxShownCharacters = 400;
inline constexpr qsizetype kShownHeadCharacters = 300;
inline constexpr qsizetype kShownTailCharacters = 60;
inline constexpr qsizetype kBreakEveryCharacters = 40;
QString ShortenedForDisplay(const QString& text);

} // namespace common
