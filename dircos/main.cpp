// dircos: direction cosines of P2 - P1 and the distance of Q from the line
// through the origin with that direction, in one window.
#include "common/files/size_limit.h"
#include "common/gui/application.h"
#include "common/gui/desktop_identity.h"
#include "common/numbers/x87_precision.h"
#include "dircos/ui/form1.h"

int main(int argc, char** argv) {
    common::UseExtendedPrecision();
    common::TreatSizeLimitAsError();
    common::Application app(argc, argv);
    common::SetDesktopIdentity(QStringLiteral("cz.mechcalc.dircos"));
    dircos::TForm1 form;
    form.show();
    return QApplication::exec();
}
