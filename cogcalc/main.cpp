// cogcalc: the application object, the measurement window Form1 as the main
// window, the save-results window Form2 created hidden and owned by Form1,
// then the event loop with Form1 shown maximised.
#include "cogcalc/ui/form1.h"
#include "cogcalc/ui/form2.h"
#include "common/files/size_limit.h"
#include "common/gui/application.h"
#include "common/gui/desktop_identity.h"
#include "common/numbers/x87_precision.h"

int main(int argc, char** argv) {
    common::UseExtendedPrecision();
    common::TreatSizeLimitAsError();
    common::Application app(argc, argv);
    common::SetDesktopIdentity(QStringLiteral("cz.mechcalc.cogcalc"));

    cogcalc::TForm1 form1;
    cogcalc::TForm2 form2(form1, &form1);
    form1.setSaveWindow(&form2);

    form1.showMaximized();
    return QApplication::exec();
}
