// The study window's set leaves the long texts of its questions in the bank
// and reads those of the question shown. What it shows after a move, after a
// write of the row, and what a printout of the set prints are the stored
// texts; a bank that refuses the read is told once, and the window stays usable.
// What other windows write after the set was read is seen once it is read again.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/premise.h"
#include "data/row_writes.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QtTest>

namespace {

// One chapter of five questions, each with notes, a picture and a video of its own.
bankgen::Bank textsBank()
{
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Texts"), 5);
    for (int i = 0; i < bank.questions.size(); ++i) {
        bankgen::Question &q = bank.questions[i];
        q.memo = QStringLiteral("Notes of %1").arg(i + 1);
        q.picture = QStringLiteral("picture%1.jpg").arg(i + 1);
        q.video = QStringLiteral("video%1.mov").arg(i + 1);
    }
    return bank;
}

// The fields that show a question's long texts, and their columns.
const QList<QPair<const char16_t *, QString>> kTextFields = {
    {u"txtQuestion", QStringLiteral("Question")},
    {u"txtA", QStringLiteral("A")},
    {u"txtB", QStringLiteral("B")},
    {u"txtC", QStringLiteral("C")},
    {u"txtD", QStringLiteral("D")},
    {u"txtNotes", QStringLiteral("Memo")},
    {u"txtImage", QStringLiteral("Picture")},
    {u"txtVideo", QStringLiteral("Video")},
};

} // namespace

class TestQuestionTexts : public testing::WindowTest
{
    Q_OBJECT

    // The long texts the fields show, and those stored in the row of ID id.
    QStringList shown(const frmMain &w) const
    {
        QStringList texts;
        for (const auto &[field, column] : kTextFields)
            texts.append(w.text(field));
        return texts;
    }
    QStringList stored(const QString &id) const
    {
        QStringList texts;
        for (const auto &[field, column] : kTextFields)
            texts.append(
                m_program.cell(QStringLiteral("select %1 from Questions where ID = %2").arg(column, id)));
        return texts;
    }
    void verifyShowsStored(const frmMain &w, const QString &place)
    {
        QVERIFY2(!w.shownId().isEmpty(), qPrintable(place));
        QCOMPARE(w.text(u"txtSet"), place);
        QCOMPARE(shown(w), stored(w.shownId()));
    }
    frmMain &study()
    {
        m_program.makeProgramFolder(textsBank());
        return testing::openStudyWindow(QStringLiteral("Texts"));
    }

private slots:
    // Every move shows the texts of the row it reaches, also on coming back to one.
    void movesShowTheStoredTexts()
    {
        frmMain &w = study();
        verifyShowsStored(w, "1");
        const QList<QPair<const char16_t *, QString>> moves = {
            {u"cmdNext", "2"}, {u"cmdNext", "3"},  {u"cmdPrevious", "2"},
            {u"cmdLast", "5"}, {u"cmdFirst", "1"}, {u"cmdNext", "2"},
        };
        for (const auto &[button, place] : moves) {
            w.press(button);
            verifyShowsStored(w, place);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(shown(w)[0], QStringLiteral("Question 2 of Texts"));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // A row written through the set (as the picture dialog and Update write it) shows
    // what was written, at once and after moving away and back.
    void aWrittenRowShowsWhatWasStored()
    {
        frmMain &w = study();
        w.press(u"cmdNext");
        QString error;
        QVERIFY2(data::updateRow(w.QVR1D, w.rs,
                                 {{QStringLiteral("Question"), QStringLiteral("Changed question")},
                                  {QStringLiteral("Picture"), QStringLiteral("changed.jpg")}},
                                 data::Premise::notNeeded(), &error),
                 qPrintable(error));
        w.UpdateDisplay();
        verifyShowsStored(w, "2");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Changed question"));
        QCOMPARE(w.text(u"txtImage"), QStringLiteral("changed.jpg"));
        w.press(u"cmdNext");
        w.press(u"cmdPrevious");
        verifyShowsStored(w, "2");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Changed question"));
    }

    // A bank held by another program refuses the texts of the next question: one
    // notice says so and the window stays on the question it showed, and once the bank
    // is free the same move shows the stored texts.
    void aRefusedReadStaysOnTheQuestionShown()
    {
        frmMain &w = study();
        const QStringList first = shown(w);
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        w.press(u"cmdNext");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(QStringLiteral(
                     "The next question could not be read: database is locked.  Another program")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(shown(w), first);
        QVERIFY(w.standsOnShownQuestion());
        busy.release();

        m_doubles.dialogs->notices.clear();
        w.press(u"cmdNext");
        verifyShowsStored(w, "2");
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // Another window of the program rewrites or deletes the question after the one
    // shown: the window shows it as it is stored when it reaches it (a deleted one is
    // left out, by name), and a saved session stores what the set shows.
    void otherWindowsWritesShowAsStored_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("write");
        const QString rewrite = QStringLiteral("update Questions set Question = 'Rewritten question', A = "
                                               "'Rewritten A', Memo = 'Rewritten notes' "
                                               "where QNUM = '2'");
        const QString remove = QStringLiteral("delete from Questions where QNUM = '2'");
        QTest::newRow("the table of contents rewrites") << "contents" << rewrite;
        QTest::newRow("the study window's connection rewrites, not through its set") << "study" << rewrite;
        QTest::newRow("the table of contents deletes") << "contents" << remove;
    }
    void otherWindowsWritesShowAsStored()
    {
        QFETCH(QString, writer);
        QFETCH(QString, write);
        frmMain &w = study();
        const QString id = m_program.cell(QStringLiteral("select ID from Questions where QNUM = '2'"));
        data::Database &by = writer == QLatin1String("study") ? w.QVR1D : platform::form<frmContents>().QVR1D;
        QVERIFY2(by.executeWithoutPremise(write), qPrintable(by.lastError()));
        QVERIFY(by.commitWithoutPremise());

        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        w.press(u"cmdClone");
        if (write.startsWith(QLatin1String("delete"))) {
            QCOMPARE(
                m_doubles.dialogs->notices,
                (QStringList{"Question 2 of chapter Texts was deleted by another program; it is left out of "
                             "this set.",
                             "Cloning Operation Completed"}));
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Texts"));
            QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
            QCOMPARE(m_program.rows(QStringLiteral("select Question from Clone")),
                     (QStringList{"Question 1 of Texts", "Question 3 of Texts", "Question 4 of Texts",
                                  "Question 5 of Texts"}));
            return;
        }
        QCOMPARE(w.shownId(), id);
        verifyShowsStored(w, "2");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Rewritten question"));
        QCOMPARE(w.text(u"txtNotes"), QStringLiteral("Rewritten notes"));
        QCOMPARE(m_program.cell(QStringLiteral("select A || '|' || Memo from Clone where QNUM = '2'")),
                 QStringLiteral("Rewritten A|Rewritten notes"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{QStringLiteral("Cloning Operation Completed")});
    }

    // A session saved while another program holds the bank stores nothing: the texts of
    // its questions are read before anything is stored, and one notice says why.
    void aSessionTheBankRefusesStoresNothing()
    {
        frmMain &w = study();
        w.press(u"cmdNext");
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        w.press(u"cmdClone");
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     QStringLiteral("The session was not stored: database is locked.  Another program")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(m_program.cell(QStringLiteral("select count(*) from Clone")), QStringLiteral("0"));
        verifyShowsStored(w, "2");
    }
};

STUDIARY_TEST_MAIN(TestQuestionTexts)
#include "test_question_texts.moc"
