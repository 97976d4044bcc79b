#include "fixture.h"

#include "speller/file_change_watch.h"
#include "support/core_test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace speller_fixture;

Q_DECLARE_METATYPE(FileChangeWatch::Notice)

// The watch that spares the user dictionary's lookups a look at the file: it
// must say "may have changed" after every change anyone makes to the file, in
// whichever way it tells (posted completions or reading the reports), and
// "no" while nothing happened to it, which is what it is there for.
class TestSpellerFileWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyChangeIsSeen_data();
    void everyChangeIsSeen();
    void anotherFileInTheFolderIsNoChange_data();
    void anotherFileInTheFolderIsNoChange();

private:
    static void addNoticeRows(const QStringList &changes);
    void change(const QString &how);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestSpellerFileWatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("user words"));
    writeFile(m_file, "one\n");
}

void TestSpellerFileWatch::addNoticeRows(const QStringList &changes)
{
    QTest::addColumn<FileChangeWatch::Notice>("notice");
    QTest::addColumn<QString>("how");
    for (const QString &how : changes) {
        QTest::addRow("posted, %s", qPrintable(how)) << FileChangeWatch::Notice::Posted << how;
        QTest::addRow("read, %s", qPrintable(how)) << FileChangeWatch::Notice::Read << how;
    }
}

void TestSpellerFileWatch::change(const QString &how)
{
    const QString other = m_dir->filePath(QStringLiteral("other words"));
    if (how == QLatin1String("appended here")) {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("two\n"), 4);
    } else if (how == QLatin1String("appended by another process")) {
        appendByAnotherProcess(m_file, QStringLiteral("two"));
    } else if (how == QLatin1String("rewritten in place")) {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write("owt"), 3);
    } else if (how == QLatin1String("replaced by a renamed file")) {
        writeFile(other, "three\n");
        QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_file).constData()), 0);
    } else if (how == QLatin1String("removed and made again")) {
        QVERIFY(QFile::remove(m_file));
        writeFile(m_file, "four\n");
    } else if (how == QLatin1String("another file written")) {
        writeFile(other, "five\n");
    } else if (how == QLatin1String("another file renamed")) {
        writeFile(other, "six\n");
        QVERIFY(QFile::rename(other, m_dir->filePath(QStringLiteral("more words"))));
    } else {
        QFAIL(qPrintable(how));
    }
}

void TestSpellerFileWatch::everyChangeIsSeen_data()
{
    addNoticeRows({"appended here", "appended by another process", "rewritten in place",
                   "replaced by a renamed file", "removed and made again"});
}

// Each of several changes in a row, and nothing in between them.
void TestSpellerFileWatch::everyChangeIsSeen()
{
    QFETCH(FileChangeWatch::Notice, notice);
    QFETCH(QString, how);
    FileChangeWatch watch(notice);
    const QByteArray path = QFile::encodeName(m_file);
    QVERIFY(watch.mayHaveChanged(path)); // the first question
    for (int round = 0; round < 3; ++round) {
        QVERIFY2(!watch.mayHaveChanged(path), qPrintable(QString::number(round)));
        change(how);
        QVERIFY2(watch.mayHaveChanged(path), qPrintable(QString::number(round)));
    }
    QVERIFY(!watch.mayHaveChanged(path));
    if (notice == FileChangeWatch::Notice::Read)
        QVERIFY(!watch.answersWithoutCalls());
}

void TestSpellerFileWatch::anotherFileInTheFolderIsNoChange_data()
{
    addNoticeRows({"another file written", "another file renamed"});
}

// Reports about other files wake the watch but are not taken for a change,
// and the watch goes on seeing the file's own changes after them.
void TestSpellerFileWatch::anotherFileInTheFolderIsNoChange()
{
    QFETCH(FileChangeWatch::Notice, notice);
    QFETCH(QString, how);
    FileChangeWatch watch(notice);
    const QByteArray path = QFile::encodeName(m_file);
    QVERIFY(watch.mayHaveChanged(path));
    change(how);
    QVERIFY(!watch.mayHaveChanged(path));
    QVERIFY(!watch.mayHaveChanged(path));
    change(QStringLiteral("appended here"));
    QVERIFY(watch.mayHaveChanged(path));
}

STUDIARY_CORE_TEST_MAIN(TestSpellerFileWatch)
#include "test_speller_file_watch.moc"
