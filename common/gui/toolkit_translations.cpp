/*
 * Loads Qt's qtbase texts for a locale and installs them, with the application owning the
 * translator.
 */
#include "common/gui/toolkit_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace common {

bool LoadToolkitTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the application would keep the unused translator until it ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace common
