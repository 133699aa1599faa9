// What the toolkit says while the application object is being built.
//
// Without a reachable display the platform plugin cannot load: Qt prints
// several lines about plugins and would end the process with abort(). While
// a StartUpMessages is held, the toolkit's messages are kept back instead.
// A fatal one ends the program with one plain line on standard error and
// status 1:
//
//   cogcalc: Okno nelze otevřít, není dostupný žádný displej.
//
// A start that succeeds passes the kept messages on, in order, to the
// handler that was installed before (Release). With QT_DEBUG_PLUGINS set,
// as when the platform plugin is being diagnosed, the kept messages are
// printed before the line.
#pragma once

#include <QString>

namespace common {

class StartUpMessages {
  public:
    explicit StartUpMessages(const QString& programTitle);
    ~StartUpMessages(); // releases, if Release was not called
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

    // Reinstalls the earlier handler and passes it the kept messages.
    void Release();
};

// The line printed when no window can be opened.
QString NoDisplayLine(const QString& programTitle);

} // namespace common
