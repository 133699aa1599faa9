// Qt's own texts follow the system's language. The test program runs under a
// Czech locale (tests/common/gui/CMakeLists.txt), and its application object
// is made as the programs make theirs.
#include "common/gui/toolkit_translations.h"
#include "tests/common/gui/program_application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class ToolkitTranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    void theSystemLocaleIsCzech() { QCOMPARE(QLocale::system().name(), QStringLiteral("cs_CZ")); }

    void messageBoxButtonsAreCzech() {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("cogcalc"), QStringLiteral("text"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Zrušit"));
    }

    // The file dialog as the browse buttons run it, with the caption the
    // program sets: the caption stays, Qt's own buttons are Czech.
    void fileDialogButtonsAreCzechAndTheProgramsCaptionStays() {
        QFileDialog dialog(nullptr, QStringLiteral("Browse"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Browse"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Otevřít"));
    }

    // Nothing for a language Qt has no translation for; English stays.
    void anUntranslatedLanguageLoadsNothing() {
        QVERIFY(!common::LoadToolkitTranslations(*qApp, QLocale(QLocale::English)));
        QVERIFY(!common::LoadToolkitTranslations(*qApp, QLocale::c()));
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<ToolkitTranslationsTest>("/opt/mechcalc/cogcalc", argc,
                                                                  argv);
}

#include "test_toolkit_translations.moc"
