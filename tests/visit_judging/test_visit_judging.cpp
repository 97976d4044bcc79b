// Answering as the visit does it, without a window, on a bank of its own: an option
// judged and its markers written into the row shown, the Answer button, the copy
// panel's Answer and the answer mode's store; and the write met by another connection
// (a held bank, the question changed or deleted between showing and answering).

#include "bank/bank.h"
#include "data/database.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using study::AnswerMode;
using study::AnswerRoad;
using study::Judging;

namespace {

const QString kUse = study::modeText(AnswerMode::UseAnswerButton);
const QString kBypass = study::modeText(AnswerMode::BypassAnswerButton);
const QString kTurbo = study::modeText(AnswerMode::TurboAnswer);
const QString kDontTell = study::modeText(AnswerMode::DontTell);

// The first question of "Wiring" (ID 1): its key is "c", answered wrong before in
// another visit (X and Elephant set, Snoop "A", never remembered).
constexpr int kFirst = 1;
const QString kKey = QStringLiteral("c");
const QString kMarkersBefore = QStringLiteral("X|X||A|");
const QString kMarkersRight = QStringLiteral("|X||C|X");
const QString kMarkersWrong = QStringLiteral("X|X|X|B|X");

QString counters(const study::Visit &v)
{
    const study::Counters &c = v.answers().counters();
    return c.right + '|' + c.wrong + '|' + c.answered + '|' + c.score;
}

QString joined(const study::AnswerMarkers &markers)
{
    QStringList list;
    for (const auto &[column, value] : markers)
        list.append(column + '=' + value);
    return list.join(' ');
}

} // namespace

Q_DECLARE_METATYPE(Judging::Result)

class TestVisitJudging : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_template;
    QString m_bank; // this case's copy
    int m_banks = 0;
    std::unique_ptr<data::Database> m_db;
    std::unique_ptr<study::Visit> m_visit;

    // A visit of "Wiring" in mode, standing on its first question as shown.
    study::Visit &open(const QString &mode)
    {
        const QString folder = m_dir.filePath(QString::number(++m_banks));
        [&] { QVERIFY(QDir().mkpath(folder)); }();
        m_bank = folder + QStringLiteral("/QVR1D.rsd");
        [&] { QVERIFY(QFile::copy(m_template, m_bank)); }();
        m_db = std::make_unique<data::Database>();
        [&] { QVERIFY(m_db->open(m_bank)); }();
        study::readQuestionsAsShown(*m_db);
        m_visit = std::make_unique<study::Visit>();
        study::Visit &v = *m_visit;
        v.answers().startCounting();
        v.answers().takeStoredMode(mode);
        v.set().take(m_db->select(data::statements::chapterSet(QStringLiteral("Wiring"))));
        [&] { QCOMPARE(v.set().rows().recordCount(), 3); }();
        show(v, 0);
        return v;
    }

    // The set lands on row and the question is shown as stored now.
    void show(study::Visit &v, int row)
    {
        const study::Landing landing = v.set().land(row, +1, true, true);
        QCOMPARE(landing.result, study::Landing::Result::Yes);
        v.shown().shownAnother(&v.set().rows());
        v.answers().questionShown();
    }

    QString stored(const char *sql)
    {
        const data::RecordSet row = m_db->select(QString::fromLatin1(sql));
        return row.atEnd() ? QStringLiteral("(none)") : row.field(0);
    }
    QString markersStored()
    {
        return stored("select ifnull(X, '') || '|' || ifnull(Elephant, '') || '|' || ifnull(E, '') || '|' || "
                      "ifnull(Snoop, '') || '|' || ifnull(Remember, '') from Questions where ID = 1");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        bankgen::Bank bank;
        const int first = bank.addChapter(QStringLiteral("Wiring"), 3);
        bank.addChapter(QStringLiteral("Meters"), 2);
        bankgen::Question &q = bank.questions[first];
        q.answer = kKey;
        q.x = q.elephant = QStringLiteral("X");
        q.e = QString::fromLatin1("");
        q.snoop = QStringLiteral("A");
        q.remember = QString::fromLatin1("");
        QString error;
        m_template = bankgen::createProgramFolder(m_dir.filePath(QStringLiteral("template")), bank, &error);
        QVERIFY2(!m_template.isEmpty(), qPrintable(error));
    }
    void cleanup()
    {
        m_visit.reset();
        m_db.reset();
    }

    // Every mode, a right, a wrong or no option, on the question shown or on a new one
    // typed (judged by the key typed, "C"): what the choice asks, the counters once the
    // Answer button followed (pressed by the program or the student), and the markers
    // the question's row holds.
    void answerInEveryMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QChar>("option"); // null: Answer pressed with none chosen
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("pressAnswer");
        QTest::addColumn<QString>("afterChoice");
        QTest::addColumn<QString>("afterAnswer");
        QTest::addColumn<QString>("markers");

        const std::pair<const char *, QString> modes[] = {
            {"use", kUse}, {"bypass", kBypass}, {"turbo", kTurbo}, {"don't tell", kDontTell}};
        for (const auto &[name, mode] : modes) {
            const bool presses = mode != kUse;
            QTest::addRow("%s, right", name) << mode << QChar(u'C') << true << presses << "1|0|0|"
                                             << "1|0|1|100" << kMarkersRight;
            QTest::addRow("%s, wrong", name) << mode << QChar(u'B') << true << presses << "0|1|0|"
                                             << "0|1|1|0" << kMarkersWrong;
            QTest::addRow("%s, none chosen", name) << mode << QChar() << true << false << "0|0|0|"
                                                   << "0|0|1|" << kMarkersBefore;
            QTest::addRow("%s, new question, right", name)
                << mode << QChar(u'C') << false << presses << "0|0|0|"
                << "0|0|0|" << kMarkersBefore;
            QTest::addRow("%s, new question, wrong", name)
                << mode << QChar(u'B') << false << presses << "0|0|0|"
                << "0|0|0|" << kMarkersBefore;
            QTest::addRow("%s, new question, none chosen", name)
                << mode << QChar() << false << false << "0|0|0|"
                << "0|0|0|" << kMarkersBefore;
        }
    }
    void answerInEveryMode()
    {
        QFETCH(QString, mode);
        QFETCH(QChar, option);
        QFETCH(bool, saved);
        study::Visit &v = open(mode);
        if (!saved)
            v.shown().newQuestion();
        QVERIFY(v.hasQuestionFor(AnswerRoad::Option));
        if (!option.isNull()) {
            // A new question is judged by the key typed for it.
            const Judging judging = v.judge(*m_db, option, saved ? v.set().rows().field("Answer") : "C");
            QCOMPARE(judging.result, saved ? Judging::Result::Judged : Judging::Result::Unsaved);
            QVERIFY(!judging.notCounted());
            QVERIFY(judging.notice.isEmpty());
            QTEST(judging.judged.pressAnswer, "pressAnswer");
            QCOMPARE(judging.judged.verdict, option == u'C' ? "Correct" : "Incorrect");
            // The fields show the markers as the row holds them now.
            if (saved) {
                QFETCH(QString, markers);
                const QStringList values = markers.split('|');
                QCOMPARE(joined(judging.markers), joined(study::answerMarkers(option, option == u'C')));
                for (const auto &[column, value] : judging.markers) {
                    const int at = QStringList{"X", "Elephant", "E", "Snoop", "Remember"}.indexOf(column);
                    QCOMPARE(value, values[at]);
                }
            } else {
                QVERIFY(judging.markers.isEmpty());
            }
        }
        QTEST(counters(v), "afterChoice");
        const study::Answers::Pressed pressed = v.answer(!option.isNull());
        QVERIFY(!pressed.refused);
        QCOMPARE(pressed.marks, saved);
        QCOMPARE(pressed.clearVerdict, option.isNull());
        QTEST(counters(v), "afterAnswer");
        QTEST(markersStored(), "markers");
        // Answered twice, the question counts once.
        if (!option.isNull() && saved) {
            const QString once = counters(v);
            QCOMPARE(v.judge(*m_db, option, kKey).result, Judging::Result::Judged);
            v.answer(true);
            QCOMPARE(counters(v), once);
        }
    }

    // A saved session's question takes the markers in its own row of Clone; its
    // question in Questions keeps them.
    void sessionRowTakesTheMarkers()
    {
        study::Visit &v = open(kBypass);
        testing::verifyOtherWrites(
            QStringLiteral("foreign"), m_bank,
            "insert into Clone (Question, Answer, Chapter, QNUM, Call, Bookmark, X, Snoop) "
            "select Question, Answer, Chapter, QNUM, Call, 'Night', '', '' from Questions "
            "where ID = 1");
        v.set().take(m_db->select(QStringLiteral("select * from Clone where Bookmark = 'Night'")));
        show(v, 0);
        QCOMPARE(v.judge(*m_db, u'B', kKey).result, Judging::Result::Judged);
        QCOMPARE(stored("select X || Snoop || Elephant from Clone where Bookmark = 'Night'"),
                 QStringLiteral("XBX"));
        QCOMPARE(markersStored(), kMarkersBefore);
        QCOMPARE(counters(v), QStringLiteral("0|1|0|"));
    }

    // Between showing the question and answering it another connection holds the bank,
    // changes the question, deletes it, or only answers it: what the choice then is,
    // what the window tells, and what was counted and stored; then the answer given
    // again once the question is shown as stored (as the window shows it).
    void writeMetByAnotherConnection_data()
    {
        QTest::addColumn<QString>("writer"); // "foreign", "copy", or "held" (BusyBank)
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("typingWaits"); // an edit of the question waits for Update
        QTest::addColumn<Judging::Result>("result");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("showAsStored");
        QTest::addColumn<QString>("markers"); // as stored after the choice

        const QString changed = study::LookMemory::answerNotice(study::LookMemory::Shown::Changed);
        const QString stays =
            QStringLiteral(" since it was shown, so the answer was not counted.  Your changes "
                           "stay on screen.");
        const QString edit = QStringLiteral("update Questions set Question = 'Edited' where ID = 1");
        const QString key = QStringLiteral("update Questions set Answer = 'B' where ID = 1");
        const QString del = QStringLiteral("delete from Questions where ID = 1");
        const QString answered = QStringLiteral("update Questions set X = '', Snoop = 'D', Remember = 'X' "
                                                "where ID = 1");
        for (const char *writer : {"foreign", "copy"}) {
            QTest::addRow("%s: text changed", writer)
                << writer << edit << false << Judging::Result::Changed << changed << true << kMarkersBefore;
            QTest::addRow("%s: key changed", writer)
                << writer << key << false << Judging::Result::Changed << changed << true << kMarkersBefore;
            QTest::addRow("%s: changed while typing waits", writer)
                << writer << edit << true << Judging::Result::Changed
                << "Another program changed this question" + stays << false << kMarkersBefore;
            QTest::addRow("%s: deleted", writer)
                << writer << del << false << Judging::Result::Gone << QString() << true << "(none)";
            QTest::addRow("%s: deleted while typing waits", writer)
                << writer << del << true << Judging::Result::Gone
                << "Another program deleted this question" + stays << false << "(none)";
            // Another copy's answer changes only markers, which the student does not see.
            QTest::addRow("%s: answered there", writer)
                << writer << answered << false << Judging::Result::Judged << QString() << false
                << kMarkersWrong;
        }
        QTest::newRow("held") << "held" << QString() << false << Judging::Result::Refused << QString()
                              << false << kMarkersBefore;
        QTest::newRow("held while typing waits") << "held" << QString() << true << Judging::Result::Refused
                                                 << QString() << false << kMarkersBefore;
    }
    void writeMetByAnotherConnection()
    {
        QFETCH(QString, writer);
        QFETCH(QString, sql);
        QFETCH(bool, typingWaits);
        QFETCH(Judging::Result, result);
        study::Visit &v = open(kUse);
        if (typingWaits)
            v.shown().holdForUpdate();
        testing::BusyBank busy;
        if (writer == QLatin1String("held"))
            QVERIFY(busy.hold(m_bank, *m_db));
        else
            testing::verifyOtherWrites(writer, m_bank, sql);

        const Judging judging = v.judge(*m_db, u'B', kKey);
        busy.release();
        QCOMPARE(judging.result, result);
        QTEST(judging.notice, "notice");
        QTEST(judging.showAsStored, "showAsStored");
        QTEST(markersStored(), "markers");
        if (result == Judging::Result::Judged) {
            QCOMPARE(counters(v), QStringLiteral("0|1|0|"));
            return;
        }
        QVERIFY(judging.notCounted());
        QVERIFY(judging.markers.isEmpty());
        QCOMPARE(judging.error.isEmpty(), result != Judging::Result::Refused);
        // Nothing counted, and the Answer button counts and marks nothing either.
        QCOMPARE(counters(v), QStringLiteral("0|0|0|"));
        const study::Answers::Pressed pressed = v.answer(true);
        QVERIFY(pressed.refused);
        QVERIFY(!pressed.marks);
        QCOMPARE(counters(v), QStringLiteral("0|0|0|"));
        QVERIFY(v.answers().counted().isEmpty());
        if (result == Judging::Result::Gone)
            return;
        // Answered again: on the same screen once the bank is free, or on the question
        // as stored now, the answer is stored and counted.
        if (result == Judging::Result::Changed)
            show(v, 0);
        // The key changed to the letter chosen: the answer given again is right.
        const bool nowRight = sql.contains(QLatin1String("Answer = 'B'"));
        const Judging again = v.judge(*m_db, u'B', v.set().rows().field("Answer"));
        QCOMPARE(again.result, Judging::Result::Judged);
        QCOMPARE(markersStored(), nowRight ? QStringLiteral("|X||B|X") : kMarkersWrong);
        QVERIFY(!v.answer(true).refused);
        QCOMPARE(v.answers().counted().size(), 1);
        QCOMPARE(counters(v), nowRight ? QStringLiteral("1|0|1|100") : QStringLiteral("0|1|1|0"));
    }

    // Which roads find a question to answer: an option and the panel need the question
    // on screen (or a new one typed); the Answer button needs only a set.
    void questionToAnswer_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("answerButton");
        QTest::addColumn<bool>("panel");
        QTest::newRow("a question shown") << "shown" << true << true << true;
        QTest::newRow("a new question typed") << "new" << true << true << true;
        QTest::newRow("the set moved off the question shown") << "moved" << false << true << false;
        QTest::newRow("the question shown deleted here") << "deleted" << false << true << false;
        QTest::newRow("an empty set") << "empty" << false << false << false;
        QTest::newRow("an empty set, a new question typed") << "empty new" << true << false << true;
    }
    void questionToAnswer()
    {
        QFETCH(QString, state);
        study::Visit &v = open(kBypass);
        if (state.startsWith(QLatin1String("empty")))
            v.set().take(m_db->select(QStringLiteral("select * from Questions where ID = 0")));
        if (state.endsWith(QLatin1String("new")))
            v.shown().newQuestion();
        if (state == QLatin1String("moved"))
            v.set().land(1, +1, true, false);
        if (state == QLatin1String("deleted"))
            v.shown().deleted();
        QTEST(v.hasQuestionFor(AnswerRoad::Option), "option");
        QTEST(v.hasQuestionFor(AnswerRoad::AnswerButton), "answerButton");
        QTEST(v.hasQuestionFor(AnswerRoad::Panel), "panel");
        // An option with no question on screen is judged and counted nowhere.
        const Judging judging = v.judge(*m_db, u'B', kKey);
        if (!v.hasQuestionFor(AnswerRoad::Option)) {
            QCOMPARE(judging.result, Judging::Result::NoQuestion);
            QVERIFY(v.answers().choiceRefused());
        }
        QCOMPARE(v.answers().counters().wrong, judging.result == Judging::Result::Judged ? "1" : "0");
        if (judging.result != Judging::Result::Judged)
            QCOMPARE(markersStored(), kMarkersBefore);
    }

    // Which key an option is judged by: the version shown while the field only shows it
    // (what it reads, changed by anything but typing, is no key), the key typed while
    // the question is edited.
    void keyJudgedBy_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("locked: the version's key") << "locked"
                                                   << "Correct";
        QTest::newRow("unlocked, nothing typed: the version's key") << "unlocked"
                                                                    << "Correct";
        QTest::newRow("an edit that waits: the key typed") << "edit"
                                                           << "Incorrect";
        QTest::newRow("a new question: the key typed") << "new"
                                                       << "Incorrect";
    }
    void keyJudgedBy()
    {
        QFETCH(QString, state);
        study::Visit &v = open(kBypass);
        if (state != QLatin1String("locked"))
            v.shown().unlock(false);
        if (state == QLatin1String("edit"))
            v.shown().typed(true);
        if (state == QLatin1String("new"))
            v.shown().newQuestion();
        // The stored key is "c"; the field reads "A".
        const Judging judging = v.judge(*m_db, u'C', QStringLiteral("A"));
        QTEST(judging.judged.verdict, "verdict");
    }

    // The copy panel's Answer: Update stores the question as counted first; the option
    // chosen (if any) is judged against the key stored and counted on every press; the
    // markers it leaves. A refused Update does nothing more.
    void panelAnswer_data()
    {
        QTest::addColumn<QChar>("option");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("counters");
        QTest::addColumn<QString>("markers");
        QTest::newRow("right") << QChar(u'C') << true << "1|0|1|100"
                               << "Remember=X X= Snoop=C";
        QTest::newRow("wrong") << QChar(u'A') << true << "0|1|1|0"
                               << "Remember=X X=X Elephant=X E=X Snoop=A";
        QTest::newRow("none chosen") << QChar() << true << "0|0|1|"
                                     << "Remember=X";
        QTest::newRow("Update refused") << QChar(u'C') << false << "0|0|0|" << QString();
    }
    void panelAnswer()
    {
        QFETCH(QChar, option);
        QFETCH(bool, updated);
        study::Visit &v = open(kTurbo);
        QCOMPARE(v.markToStore(), QString());
        QString markWhileStoring;
        const study::PanelAnswered answered =
            v.panelAnswer(option.isNull() ? std::nullopt : std::optional<QChar>(option), [&] {
                markWhileStoring = v.markToStore();
                return updated;
            });
        QCOMPARE(markWhileStoring, QStringLiteral("X"));
        QCOMPARE(v.markToStore(), QString());
        QCOMPARE(answered.stored, updated);
        QTEST(counters(v), "counters");
        QTEST(joined(answered.markers), "markers");
        QCOMPARE(answered.pressed.judged.has_value(), updated && !option.isNull());
        // The panel never counts a question of the visit, so a second press counts again.
        QVERIFY(v.answers().counted().isEmpty());
        if (updated) {
            QVERIFY(answered.pressed.pressed.moveOn);
            v.panelAnswer(std::nullopt, [] { return true; });
            QCOMPARE(v.answers().counters().answered, QStringLiteral("2"));
        }
    }

    // The answer mode is taken once the settings row stored it; a held bank refuses
    // it, and the visit keeps answering by the mode stored.
    void chooseMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("stored");
        QTest::newRow("use") << int(AnswerMode::UseAnswerButton) << false << kUse;
        QTest::newRow("bypass") << int(AnswerMode::BypassAnswerButton) << false << kBypass;
        QTest::newRow("turbo") << int(AnswerMode::TurboAnswer) << false << kTurbo;
        QTest::newRow("don't tell") << int(AnswerMode::DontTell) << false << kDontTell;
        QTest::newRow("held") << int(AnswerMode::TurboAnswer) << true << kUse;
    }
    void chooseMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, held);
        study::Visit &v = open(kUse);
        testing::BusyBank busy;
        if (held)
            QVERIFY(busy.hold(m_bank, *m_db));
        const study::ModeChosen chosen = v.chooseMode(*m_db, AnswerMode(mode));
        busy.release();
        QCOMPARE(chosen.stored, !held);
        QCOMPARE(chosen.error.isEmpty(), !held);
        QTEST(stored("select state from Settings1"), "stored");
        QTEST(v.answers().modeText(), "stored");
        // The next choice answers by the mode the bank holds.
        const Judging judging = v.judge(*m_db, u'C', kKey);
        QCOMPARE(judging.judged.pressAnswer, !held && AnswerMode(mode) != AnswerMode::UseAnswerButton);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitJudging)
#include "test_visit_judging.moc"
