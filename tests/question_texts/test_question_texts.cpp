// The study window's set leaves the long texts of its questions in the bank
// and reads those of the question shown. What it shows after a move, after a
// write of the row, and what a printout of the set prints are the stored
// texts; a bank that refuses the read is told once, and the window stays usable.

#include "bank/bank.h"
#include "data/row_writes.h"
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
    {u"txtQuestion", QStringLiteral("Question")}, {u"txtA", QStringLiteral("A")},
    {u"txtB", QStringLiteral("B")},               {u"txtC", QStringLiteral("C")},
    {u"txtD", QStringLiteral("D")},               {u"txtNotes", QStringLiteral("Memo")},
    {u"txtImage", QStringLiteral("Picture")},     {u"txtVideo", QStringLiteral("Video")},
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
            texts.append(m_program.cell(QStringLiteral("select %1 from Questions where ID = %2").arg(column, id)));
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
            {u"cmdNext", "2"}, {u"cmdNext", "3"}, {u"cmdPrevious", "2"},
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
                                 &error),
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
    // notice says so, no text passes for the question's (nothing is shown, and
    // nothing can be written back from the empty fields), and once the bank is free
    // the same move shows the stored texts.
    void aRefusedReadIsToldAndShowsNothing()
    {
        frmMain &w = study();
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        w.press(u"cmdNext");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     QStringLiteral("The question could not be read: database is locked.  Another program")),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QVERIFY(w.shownId().isEmpty());
        QCOMPARE(shown(w), QStringList(kTextFields.size(), QString()));
        QCOMPARE(w.text(u"txtAnswer"), QString());
        QVERIFY(!w.standsOnShownQuestion());
        busy.release();

        m_doubles.dialogs->notices.clear();
        w.press(u"cmdPrevious");
        verifyShowsStored(w, "1");
        w.press(u"cmdNext");
        verifyShowsStored(w, "2");
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }
};

STUDIARY_TEST_MAIN(TestQuestionTexts)
#include "test_question_texts.moc"
