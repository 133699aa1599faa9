// Qt's own texts (message box and dialog buttons, the file dialogs, the
// context menus of fields) in the language of the system, from the
// translations that ship with Qt (Debian: qt6-translations-l10n). The texts
// the programs set themselves are not translated.
//
//   system language   Cancel button
//   cs_CZ             "Zrušit"
//   C, en_US          "Cancel"  (nothing is loaded)
#pragma once

#include <QCoreApplication>
#include <QLocale>

namespace common {

// Installs Qt's translation for the locale's languages into the
// application; true when one was found. The translator lives as long as
// the application.
bool LoadToolkitTranslations(QCoreApplication& application, const QLocale& locale);

} // namespace common
