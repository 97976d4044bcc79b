/*
 * Checks that the pixel size given to the six question and answer fields stays between
 * kMinTypeSize and kMaxTypeSize. Each case builds the sample bank with a chosen fontbold setting
 * and opens the study window on "Safety Rules". It then either types a size into the font panel
 * and presses Ok, or leaves the stored value to take effect. sizesOf merges the six sizes into one
 * string, so a single comparison proves they all agree. Typed cases also read back what Settings1
 * holds and what txtFontSize shows.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/control_decl.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/type_size.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QLineEdit>

using namespace platform;

namespace {

// These are the fields that sizesOf reads. Each must end up with the same pixel size.
constexpr const char16_t *kFields[] = {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtNotes"};

} // namespace

// The size of the question text stays in the range printing uses, whether the
// student types it into the "Type" panel or it comes from the settings row.
class TestTypeSize : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &storedSize)
    {
        bankgen::Bank bank = bankgen::sampleBank();
        // The stored size is read back from Settings1's fontbold column in typedSizes.
        bank.settings.fontbold = storedSize;
        m_program.makeProgramFolder(bank);
        return testing::openStudyWindow(QStringLiteral("Safety Rules"));
    }

    static QString sizesOf(const frmMain &w)
    {
        QStringList sizes;
        for (const char16_t *field : kFields)
            sizes << QString::number(w.control(field)->font().pixelSize());
        // When every field agrees, the result is one number such as "18". A mismatch gives
        // something like "18/12" and fails the comparison.
        sizes.removeDuplicates();
        return sizes.join(u'/');
    }

private slots:
    void typedSizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("stored");
        const int system = kSystemPixelSize;
        // Sizes out of range are stored as the clamped number. Zero, negative and non-numeric
        // input fall back to the system size but are stored exactly as typed.
        QTest::newRow("huge") << "99999" << platform::kMaxTypeSize << "72";
        QTest::newRow("just above") << "73" << platform::kMaxTypeSize << "72";
        QTest::newRow("largest") << "72" << 72 << "72";
        QTest::newRow("tiny") << "2" << platform::kMinTypeSize << "6";
        QTest::newRow("in range") << "18" << 18 << "18";
        QTest::newRow("system size") << "0" << system << "0";
        QTest::newRow("negative") << "-40" << system << "-40";
        QTest::newRow("a word") << "big" << system << "big";
    }
    // Typed into the size field and confirmed with "Ok".
    void typedSizes()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(QString, stored);
        // Opening at "0" starts every row from the system size.
        frmMain &w = open(QStringLiteral("0"));
        QTest::mouseClick(w.control(u"lblFont"), Qt::LeftButton);
        QVERIFY(w.ownVisible(u"canFont"));
        auto *size = w.ctl<QLineEdit>(u"txtFontSize");
        // The existing text is cleared so that the typed size replaces it instead of being
        // appended.
        size->selectAll();
        QTest::keyClick(size, Qt::Key_Delete);
        QTest::keyClicks(size, typed);
        QTest::mouseClick(w.control(u"cmdOk"), Qt::LeftButton);
        QVERIFY(!w.ownVisible(u"canFont"));
        QCOMPARE(sizesOf(w), QString::number(shown));
        QCOMPARE(m_program.cell(QStringLiteral("select fontbold from Settings1")), stored);
        // The field shows the stored text, so after "99999" it reads "72".
        QCOMPARE(w.text(u"txtFontSize"), stored);
    }

    // A size stored earlier (by an older version or by hand) is applied within
    // the range at every opening and refill.
    void storedSizes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("huge") << "99999" << platform::kMaxTypeSize;
        // This value exceeds a 32-bit int, yet it still clamps to the maximum.
        QTest::newRow("beyond 32 bits") << "1e12" << platform::kMaxTypeSize;
        QTest::newRow("tiny") << "1" << platform::kMinTypeSize;
        QTest::newRow("in range") << "20" << 20;
    }
    void storedSizes()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        frmMain &w = open(stored);
        QCOMPARE(sizesOf(w), QString::number(shown));
        // Unlike a typed size, a stored size out of range is shown as its clamped number.
        QCOMPARE(w.text(u"txtFontSize"), QString::number(shown));
        // Refilling the fields for the next question must keep the clamped size.
        testing::nextQuestion(w);
        QCOMPARE(sizesOf(w), QString::number(shown));
    }
};

STUDIARY_TEST_MAIN(TestTypeSize)
#include "test_type_size.moc"
