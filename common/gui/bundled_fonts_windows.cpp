/*
 * Registers the .ttf files of the fonts folder beside the program with Qt and keeps the family
 * names they bring, in name order of the files.
 */
#include "common/gui/bundled_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace common {

const QStringList& LoadBundledFonts() {
    static const QStringList families = [] {
        QStringList loaded;
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        const QStringList files =
            folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
            // A file Qt cannot load is passed over; several faces of one family add its name once.
            if (id < 0)
                continue;
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!loaded.contains(family))
                    loaded.append(family);
        }
        return loaded;
    }();
    return families;
}

} // namespace common
