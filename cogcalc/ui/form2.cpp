#include "cogcalc/ui/form2.h"

namespace cogcalc {

TForm2::TForm2(QWidget* mainForm) : QWidget(nullptr), mainForm_(mainForm) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Uložit výsledky..."));
}

} // namespace cogcalc
