#include "app/frm_splash.h"
#include "bank/bank.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace platform;

namespace {

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray fileHeader(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
}

} // namespace

// The question bank is a plain SQLite file: every connection opens it without a
// key, so nothing in the program may encrypt it, and the README says so.
class TestPlainBank : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

private slots:
    void initTestCase()
    {
        auto splash = std::make_shared<const QPixmap>(8, 8);
        setPictureSource([splash](const QString &name) { return name == "QVRSplash" ? splash : nullptr; });
    }
    void init() { m_program.begin(); }
    void cleanup() { m_program.end(); }

    void theReadmeSaysTheBankIsNotEncrypted()
    {
        QFile readme(QDir(QStringLiteral(STUDIARY_SOURCE_DIR)).filePath(QStringLiteral("README.md")));
        QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(readme.readAll()).simplified();
        QVERIFY2(text.contains(QStringLiteral("does not encrypt its question bank")), "README.md");
    }

    // The start window's hidden Encrypt and Decrypt leave the file as it was,
    // readable by a connection of its own.
    void theHiddenEncryptButtonsLeaveTheBankAlone()
    {
        const QString bank = m_program.makeProgramFolder(bankgen::sampleBank());
        const QByteArray before = fileDigest(bank);
        frmSplash &s = form<frmSplash>();
        QTRY_VERIFY(!s.isOpening()); // QVR1D is connected once the window is on the screen
        for (const char16_t *button : {u"cmdEncrypt", u"PushButton1"})
            s.press(button);
        QVERIFY(s.QVR1D.commitWithoutPremise());
        QCOMPARE(fileDigest(bank), before);
        QCOMPARE(fileHeader(bank), QByteArray("SQLite format 3\0", 16));
        QVERIFY(m_program.cell(QStringLiteral("select count(*) from Questions")).toInt() > 0);
    }
};

STUDIARY_TEST_MAIN(TestPlainBank)
#include "test_plain_bank.moc"
