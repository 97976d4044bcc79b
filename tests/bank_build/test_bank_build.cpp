/*
 * Runs the bank maker as a separate process on three starting states of the bank file: absent,
 * zero bytes, or an existing bank. A SHA-256 digest taken before the run shows whether an existing
 * bank was left byte for byte unchanged. In the other two cases the made file is opened and its
 * Questions and Settings1 tables are counted.
 */
#include "bank/bank.h"
#include "data/database.h"
#include "data/record_set.h"
#include "support/core_test_main.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns an empty array when the file cannot be opened, so a missing bank digests to empty
// instead of failing the test.
QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The build's bank maker: a student's bank survives every build; a file that
// holds nothing is no student's bank, and the build makes the bank in its place.
class TestBankBuild : public QObject
{
    Q_OBJECT

private slots:
    void theBuildKeepsABankAndFillsAnEmptyFile_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no file") << "none" << false;
        QTest::newRow("an empty file") << "empty" << false;
        QTest::newRow("a student's bank") << "bank" << true;
    }
    void theBuildKeepsABankAndFillsAnEmptyFile()
    {
        QFETCH(QString, found);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString bank = folder.filePath(QStringLiteral("QVR1D.rsd"));
        if (found == "empty") {
            QFile file(bank);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (found == "bank") {
            QString error;
            QVERIFY2(bankgen::createBank(bank, bankgen::sampleBank(), &error), qPrintable(error));
        }
        // Taken before the maker runs; only the kept case compares against it.
        const QByteArray before = digest(bank);

        QProcess maker;
        maker.start(QStringLiteral(STUDIARY_MAKE_BANK), {bank, folder.filePath(QStringLiteral("Pictures")),
                                                         QStringLiteral(STUDIARY_HAMEXAM_DIR)});
        // Gives the maker up to two minutes; a timeout fails here, before its exit status is read.
        QVERIFY(maker.waitForFinished(120000));
        QVERIFY2(maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0,
                 maker.readAllStandardError().constData());

        if (kept) {
            QCOMPARE(digest(bank), before);
            return;
        }
        data::Database made;
        QVERIFY(made.open(bank));
        QVERIFY(made.count(QStringLiteral("select ID from Questions")).recordCount() > 100);
        // A made bank must hold exactly one settings row.
        QCOMPARE(made.count(QStringLiteral("select rowid from Settings1")).recordCount(), 1);
        // Once the bank is made, no file with the ".part" suffix may remain beside it.
        QVERIFY(!QFile::exists(bank + QStringLiteral(".part")));
    }
};

STUDIARY_CORE_TEST_MAIN(TestBankBuild)
#include "test_bank_build.moc"
