// How much of a failure's message the box shows.
#include "common/gui/message_box.h"

#include "common/errors/exceptions.h"
#include "tests/common/gui/program_application.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// QChar::isSpace() is false for this character, so the wrapping test has to name it beside the
// ordinary spaces.
constexpr QChar kZeroWidthSpace(0x200B);

class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs after every test and data row. The presenters set below capture a local string by
    // reference, so they must not stay installed once that test function has returned.
    void cleanup() { common::SetErrorPresenter({}); }

    void ordinaryTextsAreShownAsTheyAre_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("table message") << QStringLiteral("File not found.");
        QTest::newRow("empty") << QString();
        QTest::newRow("Czech") << QStringLiteral("Soubor je roura, do které nikdo nezapisuje.");
        QTest::newRow("lines") << QStringLiteral("a\nb\n\nc");
        QTest::newRow("400 characters") << QString(400, QLatin1Char('7'));
        // 800 UTF-16 units but 400 characters: the limit counts characters, so this text is still
        // left whole.
        QTest::newRow("400 characters outside the BMP")
            << QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(400));
    }
    void ordinaryTextsAreShownAsTheyAre() {
        QFETCH(QString, text);
        QCOMPARE(common::ShortenedForDisplay(text), text);
    }

    // The first 300 and last 60 characters around "…", and the length of
    // the whole; the zero-width spaces are the only other change.
    void aLongTextKeepsItsHeadAndTailAndSaysItsLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("length");
        // The shortest text that is cut: 300 + 60 characters stay and 41 go.
        QTest::newRow("401 characters") << QString(401, QLatin1Char('x')) << QStringLiteral("401");
        // 5 << 20 is 5242880 digits; the two quotes and " is not a valid floating point value" add
        // 38, which gives the 5242918 expected below, grouped with no-break spaces.
        const QString quote =
            QString::fromStdString(common::EConvertError(std::string(5 << 20, '7')).message());
        QTest::newRow("5 MB quote") << quote << QStringLiteral("5\u00A0242\u00A0918");
    }
    void aLongTextKeepsItsHeadAndTailAndSaysItsLength() {
        QFETCH(QString, text);
        QFETCH(QString, length);
        QString shown = common::ShortenedForDisplay(text);
        shown.remove(kZeroWidthSpace);
        QCOMPARE(shown, text.left(300) + QChar(0x2026) + text.right(60) +
                            "\n\n(Zpráva je zkrácena, celá má " + length + " znaků.)");
    }

    void aShortenedTextCanWrapEvery40Characters() {
        const QString shown = common::ShortenedForDisplay(QString(5000, QLatin1Char('7')) +
                                                          QStringLiteral(" and a tail"));
        // Length of the current stretch without a space or zero-width space. The kept tail is 49
        // digits and the 11 characters of " and a tail", which must come through with no break put
        // inside it.
        qsizetype run = 0;
        for (const QChar c : shown) {
            run = c.isSpace() || c == kZeroWidthSpace ? 0 : run + 1;
            QVERIFY2(run <= 40, qPrintable(shown));
        }
        QVERIFY(shown.contains(QStringLiteral(" and a tail")));
    }

    // Each smiley is two UTF-16 units. A cut counted in units would keep 150 of them at the head
    // instead of 300, and the notice would say 1000 instead of 500.
    void charactersOutsideTheBmpAreNeverCut() {
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        QString text;
        for (int i = 0; i < 500; ++i)
            text += smiley;
        QString shown = common::ShortenedForDisplay(text);
        shown.remove(kZeroWidthSpace);
        QCOMPARE(shown, smiley.repeated(300) + QChar(0x2026) + smiley.repeated(60) +
                            QStringLiteral("\n\n(Zpráva je zkrácena, celá má 500 znaků.)"));
    }

    // The failure goes through the full-stop rule first, then the bound.
    void aFailureReachesTheBoxShortened() {
        QString received;
        common::SetErrorPresenter([&](const QString&, const QString& text) { received = text; });
        const std::string message = common::EConvertError(std::string(100000, '1')).message();
        common::ReportFailure(QStringLiteral("cogcalc"), message);
        // The added full stop is part of the counted text: 100000 digits, 38 characters around
        // them and the stop make 100039.
        QCOMPARE(received,
                 common::ShortenedForDisplay(QString::fromStdString(message) + QLatin1Char('.')));
        QVERIFY(received.endsWith(QStringLiteral("celá má 100\u00A0039 znaků.)")));

        // Cut in UTF-8 before the conversion: the same text, letters of two
        // bytes and characters of four included.
        std::string letters;
        // Every seventh character takes four bytes and the others two, so the number of bytes does
        // not give the number of characters, and a cut at a fixed byte could fall inside one.
        for (int i = 0; i < 3000; ++i)
            letters += i % 7 == 0 ? "\xF0\x9F\x98\x80" : "ž";
        const std::string czech = common::EConvertError(letters).message();
        common::ReportFailure(QStringLiteral("cogcalc"), czech);
        QCOMPARE(received,
                 common::ShortenedForDisplay(QString::fromStdString(czech) + QLatin1Char('.')));

        common::ReportFailure(QStringLiteral("cogcalc"), "File not found");
        QCOMPARE(received, QStringLiteral("File not found."));
    }

    // A message of megabytes is counted and cut in UTF-8: the box shows what
    // the full-stop rule and the bound give for the whole text converted,
    // whatever its last character and however its characters of one to four
    // bytes fall on the counter's eight-byte words.
    void aHugeMessageIsCutAsTheWholeTextWouldBe_data() {
        QTest::addColumn<QByteArray>("message");
        // One group is 4 characters in 1 + 2 + 3 + 4 = 10 bytes. Each group therefore starts 2
        // bytes further on within an eight-byte word, and characters of several bytes also lie
        // across word borders.
        const QByteArray mixed =
            QByteArray("a\xC5\xBE\xE2\x80\xA6\xF0\x9F\x98\x80").repeated(200001);
        QTest::newRow("takes a full stop") << QByteArray(3 << 20, '7') + "x";
        QTest::newRow("ends in a hyphen") << QByteArray(3 << 20, '7') + " -";
        QTest::newRow("ends in a space") << QByteArray(3 << 20, '7') + " ";
        QTest::newRow("ends in a full stop") << QByteArray(3 << 20, '7') + ".";
        QTest::newRow("mixed widths, ends in four bytes") << mixed;
        QTest::newRow("mixed widths, odd length, ends in z with caron") << mixed + "bb\xC5\xBE";
        // 400 characters take at most 1600 bytes in UTF-8, so a message of 1601 bytes is certain
        // to be over the limit. The next row gets there only through its full stop.
        QTest::newRow("just over the UTF-8 bound") << QByteArray(1601, '7');
        QTest::newRow("just over, 1600 bytes and the full stop") << QByteArray(1600, 'x');
    }
    void aHugeMessageIsCutAsTheWholeTextWouldBe() {
        QFETCH(QByteArray, message);
        QString received;
        common::SetErrorPresenter([&](const QString&, const QString& text) { received = text; });
        common::ReportFailure(QStringLiteral("cogcalc"), message.toStdString());
        QString whole = QString::fromUtf8(message);
        // The expected text follows the full-stop rule by the last byte: a space, hyphen or full
        // stop takes none, a letter does. The cast matters where char is signed: the last byte of
        // a smiley, 0x80, would be negative there and compare below '.'.
        if (static_cast<unsigned char>(message.back()) > '.')
            whole += QLatin1Char('.');
        QCOMPARE(received, common::ShortenedForDisplay(whole));
    }

    // The real box with a quote of megabytes: it opens with the short text.
    void theRealBoxShowsTheShortText() {
        common::SetErrorPresenter({});
        const std::string message = common::EConvertError(std::string(5 << 20, '7')).message();
        QString shown;
        // Queued before ReportFailure(), which blocks while the box is open; the box's own event
        // loop then runs this, reads the text and closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });
        common::ReportFailure(QStringLiteral("cogcalc"), message);
        // Head, ellipsis and tail are 361 characters and the notice about 50, which leaves room
        // for the zero-width spaces.
        QVERIFY(shown.size() < 500);
        QVERIFY(shown.startsWith(QStringLiteral("'777")));
    }
};

} // namespace

int main(int argc, char** argv) {
    return common::testing::RunAsProgram<MessageBoxTest>("/opt/mechcalc/cogcalc", argc, argv);
}

#include "test_message_box.moc"
