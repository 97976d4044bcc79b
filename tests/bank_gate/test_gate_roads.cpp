// The roads that reach the study window from elsewhere or late meet the bank as it is
// when the student acts: the random test's prompt and the multi-chapter builder draw
// from the chapters as the bank holds them at Ok, an answer to a question another
// program changed under the student is not counted, and one input brings one notice
// and one wait, whatever the look before it found.

#include "bank/bank.h"
#include "bank_watch.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHash>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>

using namespace platform;

namespace {

const QString kChangedSinceShown = QStringLiteral(
    "Another program changed this question since it was shown, so the answer was not counted.  "
    "It is shown now as it is stored; please answer it again.");
const QString kChangedBeforeInput =
    QStringLiteral("Another program changed this question since it was shown, so your input was not applied "
                   "to it.  It is shown now as it is stored.");

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString renameChapter(const QString &from, const QString &to)
{
    return QStringLiteral("update Questions set Chapter = %2 where Chapter = %1;"
                          "update Chapters set Chapter = %2 where Chapter = %1;")
        .arg(quoted(from), quoted(to));
}

void menu(Form &w, QStringView item)
{
    QAction *action = w.menuItem(item);
    QVERIFY2(action, qPrintable(item.toString()));
    action->trigger();
}

// The chapters the study window's set carries, each once, sorted.
QStringList chaptersOf(const frmMain &w)
{
    QStringList chapters;
    data::RecordSet set = w.rs;
    for (set.moveFirst(); !set.atEnd(); set.moveNext())
        if (!chapters.contains(set.field(QStringLiteral("Chapter"))))
            chapters.append(set.field(QStringLiteral("Chapter")));
    chapters.sort();
    return chapters;
}

void doubleClickRow(Form &w, QStringView list, const QString &text)
{
    auto *box = w.ctl<ListBox>(list);
    QVERIFY(box);
    const int row = testing::listRows(w, list).indexOf(text);
    QVERIFY2(row >= 0, qPrintable(text));
    const QPoint at = box->visualItemRect(box->topLevelItem(row)).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestGateRoads : public testing::WindowTest
{
    Q_OBJECT

    frmMain *study(const QString &chapter)
    {
        frmContents &contents = m_program.showContents(testing::fixtureBank());
        frmMain *w = testing::studyChapter(contents, chapter);
        if (!w || !testing::settle())
            return nullptr;
        m_doubles.dialogs->notices.clear();
        return w;
    }

    QStringList notices() const { return m_doubles.dialogs->notices; }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        testing::BankWatch::install();
    }

    // Another program, or a second copy, renames the chapter while the count prompt
    // is open: Return draws from the chapter under its new name.
    void promptDrawsFromTheChapterAsStored_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("another program") << QStringLiteral("foreign");
        QTest::newRow("a second copy") << QStringLiteral("copy");
    }
    void promptDrawsFromTheChapterAsStored()
    {
        QFETCH(QString, writer);
        frmMain *w = study(QStringLiteral("Safety Rules"));
        QVERIFY(w);
        menu(*w, u"RandomFromCurrent");
        frmInput *prompt = existing<frmInput>();
        QVERIFY(prompt && prompt->isVisible());
        testing::verifyOtherWrites(
            writer, m_program.bankFile(),
            renameChapter(QStringLiteral("Safety Rules"), QStringLiteral("Safety Basics")));
        QWidget *count = prompt->control(u"txtInput");
        QTest::keyClicks(count, QStringLiteral("3"));
        QTest::keyClick(count, Qt::Key_Return);
        QVERIFY(testing::settle());

        QVERIFY(!existing<frmInput>());
        QCOMPARE(notices(), QStringList());
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Safety Basics"));
        QCOMPARE(w->rs.recordCount(), 3);
        QCOMPARE(chaptersOf(*w), QStringList{"Safety Basics"});
        QCOMPARE(w->text(u"txtChapter"), QStringLiteral("Safety Basics"));
        // The test drawn is the visit Exit stores.
        answer({true});
        QTest::mouseClick(w->control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("Safety Basics"));
    }

    // The builder's chosen chapter renamed or deleted after it was chosen: Create Test
    // draws from it under its new name, or draws nothing and says which one is gone.
    void builderDrawsFromTheChaptersAsStored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("drawnFrom");
        QTest::addColumn<QStringList>("chosenAfter");
        QTest::addColumn<QString>("notice");
        QTest::newRow("renamed") << renameChapter(QStringLiteral("Ohm's Law"), QStringLiteral("Ohm's Rules"))
                                 << QStringList{"Ohm's Rules", "Safety Rules"}
                                 << QStringList{"Ohm's Rules", "Safety Rules"} << QString();
        QTest::newRow("deleted") << QStringLiteral("delete from Questions where Chapter = 'Ohm''s Law';"
                                                   "delete from Chapters where Chapter = 'Ohm''s Law';")
                                 << QStringList{"Road Signs"} << QStringList{"Safety Rules"}
                                 << QStringLiteral(
                                        "The random test was not drawn: the chapter Ohm's Law is no "
                                        "longer in the question bank.  Please check the chapters to "
                                        "include and create the test again.");
    }
    void builderDrawsFromTheChaptersAsStored()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, drawnFrom);
        QFETCH(QStringList, chosenAfter);
        QFETCH(QString, notice);
        frmMain *w = study(QStringLiteral("Road Signs"));
        QVERIFY(w);
        menu(*w, u"RandomMultiple");
        QVERIFY(w->ownVisible(u"canChapters"));
        doubleClickRow(*w, u"List11", QStringLiteral("Ohm's Law"));
        doubleClickRow(*w, u"List11", QStringLiteral("Safety Rules"));
        QCOMPARE(testing::listRows(*w, u"List12"), (QStringList{"Ohm's Law", "Safety Rules"}));
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(), change);
        QTest::keyClicks(w->control(u"txtNum"), QStringLiteral("20"));
        QTest::mouseClick(w->control(u"cmdCreate"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QCOMPARE(notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(chaptersOf(*w), drawnFrom);
        QCOMPARE(testing::listRows(*w, u"List12"), chosenAfter);
        QCOMPARE(w->ownVisible(u"canChapters"), !notice.isEmpty());
        QVERIFY(!testing::listRows(*w, u"List11").contains(QStringLiteral("Ohm's Law")));
    }

    // Another program changes the question on screen between the student's sight of
    // it and the answer: in "Use Answer Button" mode the Answer press, in the other
    // modes the choice of an option. The answer is not counted, the question is shown
    // as stored, and answering it then counts once.
    void answerToAQuestionChangedUnderTheStudent_data()
    {
        QTest::addColumn<bool>("answerButton");
        QTest::newRow("Answer, Use Answer Button") << true;
        QTest::newRow("an option, Bypass Answer Button") << false;
    }
    void answerToAQuestionChangedUnderTheStudent()
    {
        QFETCH(bool, answerButton);
        frmMain *w = study(QStringLiteral("Safety Rules"));
        QVERIFY(w);
        menu(*w, answerButton ? u"mnuUserAnswerButton" : u"mnuBipassAnswerButton");
        const QString id = w->shownId();
        const QString letter = w->text(u"txtAnswer");
        if (answerButton) {
            testing::clickRadio(*w, letter);
            QVERIFY(w->ownVisible(u"cmdAnswer2"));
        }
        const QString counted = testing::visitCounters(*w).section('|', 2);
        testing::verifyOtherWrites(
            QStringLiteral("foreign"), m_program.bankFile(),
            "update Questions set Question = 'Corrected by another program' where ID = " + id);
        m_doubles.dialogs->notices.clear();
        if (answerButton)
            QTest::mouseClick(w->control(u"cmdAnswer2"), Qt::LeftButton);
        else
            QTest::mouseClick(w->control(QStringLiteral("rad") + letter), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(testing::settle());

        QCOMPARE(notices(), QStringList{answerButton ? kChangedSinceShown : kChangedBeforeInput});
        QCOMPARE(w->shownId(), id);
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Corrected by another program"));
        QCOMPARE(testing::visitCounters(*w).section('|', 2), counted);
        QCOMPARE(testing::countedMarks(m_program), QString());
        QVERIFY(!testing::radioOn(*w, letter));

        // Answered again, on what is shown: counted once.
        testing::clickRadio(*w, letter);
        if (answerButton)
            QTest::mouseClick(w->control(u"cmdAnswer2"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(notices(), QStringList{answerButton ? kChangedSinceShown : kChangedBeforeInput});
        QCOMPARE(testing::visitCounters(*w).section('|', 2), QString::number(counted.toInt() + 1));
        QVERIFY(!testing::countedMarks(m_program).isEmpty());
    }

    // Another copy deletes or rewrites the question on screen, or changes the one field
    // the student types into; the student's next input into a field of the question (its
    // text, notes, key or level), or a click on an option, given on what was shown, meets
    // the look that puts the follower or the new version there: it stops at the one
    // notice and acts on nothing (no text lands, no answer is counted, nothing waits for
    // Update). The same input again, on what is shown now, acts.
    void inputMeetingAReplacedQuestionStopsAtTheNotice_data()
    {
        QTest::addColumn<QString>("field"); // empty: an option's radio
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("change"); // "deleted", "question changed", "field changed"
        const auto add = [](const char *field, const char *input, const char *change) {
            QTest::addRow("%s, %s, %s", *field ? field : "an option", input, change)
                << field << input << change;
        };
        for (const char *change : {"deleted", "question changed"})
            add("", "click", change);
        for (const char *field : {"txtQuestion", "txtNotes"})
            for (const char *input : {"key", "paste", "drop"})
                for (const char *change : {"deleted", "question changed", "field changed"})
                    if (QLatin1String(field) != QLatin1String("txtQuestion") ||
                        QLatin1String(change) != QLatin1String("field changed"))
                        add(field, input, change);
        for (const char *field : {"txtAnswer", "txtLevel"})
            for (const char *input : {"key", "paste"})
                for (const char *change : {"deleted", "question changed", "field changed"})
                    add(field, input, change);
    }
    void inputMeetingAReplacedQuestionStopsAtTheNotice()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, change);
        frmMain *w = study(QStringLiteral("Safety Rules"));
        QVERIFY(w);
        const bool typing = !field.isEmpty();
        if (typing)
            menu(*w, u"QuestionsUnlockQuestions");
        else
            menu(*w, u"mnuBipassAnswerButton");
        if (field == QLatin1String("txtNotes"))
            QTest::mouseClick(w->control(u"cmdNotes"), Qt::LeftButton);
        const QString column = QHash<QString, QString>{
            {"txtQuestion", "Question"},
            {"txtNotes", "Memo"},
            {"txtAnswer", "Answer"},
            {"txtLevel", "FF"}}.value(field);
        QWidget *typedInto = typing ? w->control(field) : nullptr;
        auto *text = qobject_cast<QTextEdit *>(typedInto);
        auto *line = qobject_cast<QLineEdit *>(typedInto);
        QVERIFY(!typing || (typedInto->isVisible() && (text || line)));
        // The caret where the student clicked: the start of a text, in the line field.
        if (text)
            QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        else if (line)
            QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(testing::settle());
        const QString id = w->shownId();
        data::RecordSet after = w->rs;
        after.moveNext();
        const QString follower = after.field(QStringLiteral("ID"));
        const QString shownAfter = change == QLatin1String("deleted") ? follower : id;
        const QString counted = testing::visitCounters(*w);
        m_doubles.dialogs->notices.clear();

        const auto stored = [&](const QString &row) {
            return cell("select " + column + " from Questions where ID = " + row);
        };
        QString changeSql = "update Questions set Question = 'Rewritten by another copy' where ID = " + id;
        if (change == QLatin1String("deleted")) {
            changeSql = "delete from Questions where ID = " + id;
        } else if (change == QLatin1String("field changed")) {
            const QString now = stored(id);
            const QString other = field == QLatin1String("txtNotes") ? QStringLiteral("Notes by another copy")
                                  : field == QLatin1String("txtLevel") ? QString(now == "2" ? "1" : "2")
                                                                       : QString(now == "C" ? "D" : "C");
            changeSql = "update Questions set " + column + " = '" + other + "' where ID = " + id;
        }
        // What a line field takes: a key or level other than the one stored, which the
        // look shows.
        QString typed;
        const auto give = [&](const QString &storedNow) {
            if (line) {
                typed = field == QLatin1String("txtLevel") ? QString(storedNow == "2" ? "1" : "2")
                                                           : QString(storedNow == "A" ? "B" : "A");
                line->selectAll(); // the student's selection of what is shown
            } else {
                typed = input == QLatin1String("key")     ? QStringLiteral("Z")
                        : input == QLatin1String("paste") ? QStringLiteral("Pasted ")
                                                          : QStringLiteral("Dropped ");
            }
            if (input == QLatin1String("key")) {
                QTest::keyClicks(typedInto, typed);
            } else if (input == QLatin1String("paste")) {
                QApplication::clipboard()->setText(typed);
                QTest::keyClick(typedInto, Qt::Key_V, Qt::ControlModifier);
            } else if (input == QLatin1String("drop")) {
                QMimeData dragged;
                dragged.setText(typed);
                const QPoint at(3, 3);
                QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(text->viewport(), &enter);
                QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(text->viewport(), &move);
                QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(text->viewport(), &drop);
            } else {
                QTest::mouseClick(w->control(QStringLiteral("rad") + w->text(u"txtAnswer")), Qt::LeftButton,
                                  {}, QPoint(5, 5));
            }
            QVERIFY(testing::settle());
        };
        testing::verifyOtherWrites(QStringLiteral("copy"), m_program.bankFile(), changeSql);
        give(typing ? stored(shownAfter) : QString());

        QCOMPARE(notices().size(), 1);
        if (change == QLatin1String("deleted"))
            QVERIFY2(notices()[0].contains(QLatin1String("was deleted by another program")),
                     qPrintable(notices()[0]));
        else
            QCOMPARE(notices()[0], kChangedBeforeInput);
        QCOMPARE(w->shownId(), shownAfter);
        // The question on screen is the one stored, untouched by the input.
        QCOMPARE(w->text(u"txtQuestion"), cell("select Question from Questions where ID = " + shownAfter));
        if (typing)
            QCOMPARE(w->text(field), stored(shownAfter));
        QVERIFY(!w->ownVisible(u"cmdSave2"));
        QVERIFY(w->isControlEnabled(u"cmdExit"));
        QCOMPARE(testing::visitCounters(*w), counted);
        QCOMPARE(testing::countedMarks(m_program), QString());

        // Given again on what is shown now, the input acts. The key the look hid, as a
        // move hides it, is shown again the student's way.
        if (typedInto && !typedInto->isVisible()) {
            menu(*w, u"QuestionsLockQuestions");
            menu(*w, u"QuestionsUnlockQuestions");
            QTest::mouseClick(typedInto, Qt::LeftButton);
            QVERIFY(typedInto->isVisible() && typedInto->hasFocus());
        }
        give(typing ? stored(shownAfter) : QString());
        QCOMPARE(notices().size(), 1);
        if (line)
            QCOMPARE(line->text(), typed);
        else if (text)
            QVERIFY2(text->toPlainText().startsWith(typed), qPrintable(text->toPlainText()));
        else
            QVERIFY(testing::visitCounters(*w) != counted);
        QCOMPARE(w->ownVisible(u"cmdSave2"), typing);
    }

    // Save refused for what is typed, after the look found questions of the set gone:
    // one notice says both, and the typing stays.
    void saveRefusalAndQuestionsFoundGoneInOneNotice_data()
    {
        QTest::addColumn<QString>("answerTyped");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        const QString gone = QStringLiteral("delete from Questions where ID = 3;");
        QTest::newRow("no answer") << QString() << gone
                                   << QStringLiteral("Please enter a letter answer in the answer box.");
        QTest::newRow("chapter gone")
            << QStringLiteral("B") << gone + "delete from Chapters where Chapter = 'Safety Rules';"
            << QStringLiteral(
                   "The question was not saved: there is no chapter Safety Rules.  Please choose a "
                   "chapter in the table of contents and add the question there.");
    }
    void saveRefusalAndQuestionsFoundGoneInOneNotice()
    {
        QFETCH(QString, answerTyped);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        frmMain *w = study(QStringLiteral("Safety Rules"));
        QVERIFY(w);
        menu(*w, u"QuestionsUnlockQuestions");
        QTest::mouseClick(w->control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w->control(u"txtQuestion"), QStringLiteral("Typed while another program works"));
        if (!answerTyped.isEmpty())
            QTest::keyClicks(w->control(u"txtAnswer"), answerTyped);
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(), change);
        QTest::mouseClick(w->control(u"cmdSave"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QCOMPARE(notices().size(), 1);
        QVERIFY2(notices()[0].startsWith(QLatin1String("Question 3 of chapter Safety Rules was deleted")),
                 qPrintable(notices()[0]));
        QVERIFY2(notices()[0].endsWith(refusal), qPrintable(notices()[0]));
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Typed while another program works"));
        QVERIFY(w->newQuestionPending());
        QCOMPARE(cell("select count(*) from Questions where Question like 'Typed%'"), QStringLiteral("0"));
    }

    // The bank held by another program, after a change of its own or not: one >Next>
    // waits for it once at most and brings one notice, which says all that happened:
    // the next question could not be read (none could be), or questions were found
    // gone and the counted marks, which moved with them, were not stored.
    void heldBankNextWaitsOnce_data()
    {
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<int>("answered"); // the question answered first (1-based), 0 none
        QTest::addColumn<QString>("changeBefore");
        QTest::addColumn<QStringList>("told");
        const QString changed = QStringLiteral("update Questions set Question = 'New text' where ID = 4;");
        const QString deleted = QStringLiteral("delete from Questions where ID = 3;");
        const QStringList unread{"The next question could not be read"};
        for (const int answered : {0, 1}) {
            const char *a = answered ? ", one answered" : "";
            QTest::addRow("no reads, nothing changed%s", a) << true << answered << QString() << unread;
            QTest::addRow("no reads, a question changed%s", a) << true << answered << changed << unread;
            QTest::addRow("no reads, a question deleted%s", a) << true << answered << deleted << unread;
        }
        QTest::newRow("no writes, a later question deleted")
            << false << 1 << deleted << QStringList{"Question 3 of chapter Safety Rules was deleted"};
        QTest::newRow("no writes, an earlier question deleted")
            << false << 2 << QStringLiteral("delete from Questions where ID = 1;")
            << QStringList{"The counted marks of this set were not stored",
                           "Question 1 of chapter Safety Rules was deleted"};
    }
    void heldBankNextWaitsOnce()
    {
        QFETCH(bool, exclusive);
        QFETCH(int, answered);
        QFETCH(QString, changeBefore);
        QFETCH(QStringList, told);
        frmMain *w = study(QStringLiteral("Safety Rules"));
        QVERIFY(w);
        if (answered) {
            for (int moves = 1; moves < answered; ++moves)
                testing::nextQuestion(*w);
            testing::clickRadio(*w, w->text(u"txtAnswer"));
            QTest::mouseClick(w->control(u"cmdAnswer2"), Qt::LeftButton);
            QVERIFY(testing::settle());
            QCOMPARE(testing::countedMarks(m_program), QString::number(answered));
        }
        if (!changeBefore.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(), changeBefore);
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_program.bankFile(), w->QVR1D,
                          exclusive ? testing::BusyBank::Lock::Exclusive : testing::BusyBank::Lock::Write));
        m_doubles.dialogs->notices.clear();
        const QString shown = w->text(u"txtQuestion");
        const quint64 waits = testing::BankWatch::waits();
        QTest::mouseClick(w->control(u"cmdNext"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QVERIFY2(testing::BankWatch::waits() - waits <= 1,
                 qPrintable(QString::number(testing::BankWatch::waits() - waits)));
        QCOMPARE(notices().size(), 1);
        for (const QString &part : told)
            QVERIFY2(notices()[0].contains(part), qPrintable(notices()[0]));
        QCOMPARE(w->text(u"txtQuestion") == shown, exclusive);
        busy.release();
    }
};

STUDIARY_TEST_MAIN(TestGateRoads)
#include "test_gate_roads.moc"
