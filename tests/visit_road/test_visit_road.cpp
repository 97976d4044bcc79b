// The roads an input runs and the one notice it tells, and what the look before an
// input replaced under the student, without a window: the held notice across nested
// roads, an input and an answer refused for what the look replaced, the chapter box's
// choice as the student made it.

#include "study/look_memory.h"
#include "study/road_notices.h"
#include "support/core_test_main.h"

#include <QtTest>

#include <optional>

using study::LookMemory;
using study::RoadNotices;
using Shown = LookMemory::Shown;

namespace {

// One step of an input's roads: what the window asks of RoadNotices.
struct Step
{
    // Each op maps to one case of the switch in heldNotice; the rows pair every Enter with a
    // Leave, since heldNotice ends by checking that no road is still running and nothing is held.
    enum Op {
        Enter,      // a road begins
        Leave,      // a road returns
        Look,       // the look's notice (questions found gone, a bank file replaced)
        // LookBegins emplaces a RoadNotices::LookBeforeRoad on the RoadNotices and LookEnds
        // destroys it, so the look lasts exactly as long as that object; rows that use one always
        // use both.
        LookBegins, // the look before a road runs, until LookEnds
        LookEnds,
        NotStored, // a write failed
        Own,       // a road's own notice (a refusal, a set left empty, Save Session's outcome)
        // Nothing is told at this step, because refuseInput's result is dropped; in the rows the
        // refusal's text reaches the told list only through the Leave that follows.
        Refuse,    // the input the look ran for is refused
    };
    // Steps that carry no notice (Enter, Leave, LookBegins, LookEnds) keep the default empty text.
    Step(Op op, const QString &text = QString()) : op(op), text(text) {}
    Op op;
    QString text;
};
using Steps = QList<Step>;

// Fixed notices fed in as the look's or a road's own; the told lists compare them exactly, so
// their wording matters only for equality.
const QString kGone = QStringLiteral("Question 3 of chapter Ohm's Law was deleted by another program.");
const QString kGone2 = QStringLiteral("Question 7 of chapter Ohm's Law was deleted by another program.");
const QString kMarks = QStringLiteral("The counted marks of this set were not stored: the bank is busy.");
const QString kRefusal = QStringLiteral("The set was not changed: Update or Save what you typed first.");
const QString kAnswer = QStringLiteral("The answer was not stored: the bank is busy.");
const QString kEmpty = QStringLiteral("There are no questions left in this set.");

// Two spaces separate the parts of one combined notice: joined({kGone, kRefusal}) is kGone, two
// spaces, then kRefusal, and that is the single string a row expects to be told.
QString joined(std::initializer_list<QString> notices)
{
    return QStringList(notices).join(QStringLiteral("  "));
}

// Builds a Screen by aggregate initialisation in field order: the id, whether a new question is
// being typed, the shown texts, the question and notes fields, then two chapter texts, both Ohm's
// Law; texts.value(0) gives an empty question for an empty list.
LookMemory::Screen screen(const QString &id, const QStringList &texts, const QString &notes = QString(),
                          bool newQuestion = false)
{
    return {id,
            newQuestion,
            texts,
            {{QStringLiteral("txtQuestion"), texts.value(0)}, {QStringLiteral("txtNotes"), notes}},
            QStringLiteral("Ohm's Law"),
            QStringLiteral("Ohm's Law")};
}

// kOld and kNew differ only in the question text, so a look from one to the other under the same
// id is another version of the same question, not another question.
const QStringList kOld = {QStringLiteral("What is a volt?"), QStringLiteral("A unit"), QStringLiteral("B")};
const QStringList kNew = {QStringLiteral("What is a volt, exactly?"), QStringLiteral("A unit"),
                          QStringLiteral("B")};

} // namespace

// QTest::addColumn and QFETCH can carry only registered metatypes, so each custom column type is
// declared here.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(LookMemory::Screen)
Q_DECLARE_METATYPE(std::optional<Shown>)

class TestVisitRoad : public QObject
{
    Q_OBJECT

private slots:
    // Every notice an input's roads tell, in order: the look's held until the
    // outermost road returned, put first in a road's own notice, told alone once.
    void heldNotice_data()
    {
        // Each row lists steps run in order and the non-empty strings expected back, one entry per
        // string returned.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("told");
        using S = Step;
        // With no road entered, fromLook returns its notice at once instead of holding it.
        QTest::newRow("no road: the look tells at once") << Steps{{S::Look, kGone}} << QStringList{kGone};
        // The notice stays held through the inner Leave and is returned by the Leave that ends the
        // outermost road.
        QTest::newRow("the outermost road tells, after the inner returned")
            << Steps{{S::Enter}, {S::Enter}, {S::Look, kGone}, {S::Leave}, {S::Leave}} << QStringList{kGone};
        QTest::newRow("an inner road returned: the outer one's notice still puts it first")
            << Steps{{S::Enter}, {S::Enter}, {S::Look, kGone}, {S::Leave}, {S::Own, kRefusal}, {S::Leave}}
            << QStringList{joined({kGone, kRefusal})};
        // A second look inside the same outermost road is added to the held notice, so both come
        // out as one string, in order.
        QTest::newRow("two looks of nested roads: one notice")
            << Steps{{S::Enter}, {S::Look, kGone}, {S::Enter}, {S::Look, kGone2}, {S::Leave}, {S::Leave}}
            << QStringList{joined({kGone, kGone2})};
        QTest::newRow("a refusal puts the held notice first")
            << Steps{{S::Enter}, {S::Look, kGone}, {S::Enter}, {S::Own, kRefusal}, {S::Leave}, {S::Leave}}
            << QStringList{joined({kGone, kRefusal})};
        QTest::newRow("a set left empty puts it first")
            << Steps{{S::Enter}, {S::Look, kGone}, {S::Own, kEmpty}, {S::Leave}}
            << QStringList{joined({kGone, kEmpty})};
        QTest::newRow("a failed write of the road puts it first")
            << Steps{{S::Enter}, {S::Look, kGone}, {S::NotStored, kAnswer}, {S::Leave}}
            << QStringList{joined({kGone, kAnswer})};
        // A failed write inside the look is held after the look's notice and before the road's
        // own, giving three parts in one string.
        QTest::newRow("what the look could not store waits with its notice for the road's")
            << Steps{{S::Enter},    {S::LookBegins},    {S::Look, kGone}, {S::NotStored, kMarks},
                     {S::LookEnds}, {S::Own, kRefusal}, {S::Leave}}
            << QStringList{joined({kGone, kMarks, kRefusal})};
        QTest::newRow("what the look could not store, told alone after a road that tells nothing")
            << Steps{{S::Enter}, {S::LookBegins}, {S::NotStored, kMarks}, {S::LookEnds}, {S::Leave}}
            << QStringList{kMarks};
        QTest::newRow("a look with no road tells what it could not store at once")
            << Steps{{S::LookBegins}, {S::NotStored, kMarks}, {S::LookEnds}} << QStringList{kMarks};
        // Once told, the held notice is cleared, so the next Enter/Leave pair returns nothing.
        QTest::newRow("told alone once: the next input tells nothing of it")
            << Steps{{S::Enter}, {S::Look, kGone}, {S::Leave}, {S::Enter}, {S::Leave}} << QStringList{kGone};
        QTest::newRow("an own notice with nothing held")
            << Steps{{S::Enter}, {S::Own, kRefusal}, {S::Leave}} << QStringList{kRefusal};
        // An empty look notice holds nothing; Leave returns empty, and tell skips it.
        QTest::newRow("a look that found nothing holds nothing")
            << Steps{{S::Enter}, {S::Look, QString()}, {S::Leave}} << QStringList{};
        QTest::newRow("an input refused stops at the look's notice")
            << Steps{{S::Enter},
                     {S::Look, kGone},
                     {S::Refuse, LookMemory::inputNotice(Shown::Gone)},
                     {S::Leave}}
            << QStringList{kGone};
        // Of two refusals with nothing held, only the first one's notice is told.
        QTest::newRow("an input refused with no notice of the look's: its own, once")
            << Steps{{S::Enter},
                     {S::Refuse, LookMemory::inputNotice(Shown::Changed)},
                     {S::Refuse, LookMemory::inputNotice(Shown::Gone)},
                     {S::Leave}}
            << QStringList{LookMemory::inputNotice(Shown::Changed)};
    }
    // Drives one RoadNotices through the steps and collects every non-empty string its calls
    // return; look is declared after roads, so the guard it holds is destroyed first.
    void heldNotice()
    {
        QFETCH(Steps, steps);
        QFETCH(QStringList, told);
        RoadNotices roads;
        QStringList saw;
        std::optional<RoadNotices::LookBeforeRoad> look;
        // Empty returns are dropped, so a call that tells nothing adds no entry.
        auto tell = [&](const QString &notice) {
            if (!notice.isEmpty())
                saw.append(notice);
        };
        for (const Step &step : steps) {
            switch (step.op) {
            case Step::Enter:
                roads.enter();
                break;
            case Step::Leave:
                tell(roads.leave());
                break;
            case Step::Look:
                tell(roads.fromLook(step.text));
                break;
            case Step::LookBegins:
                // emplace constructs the guard on roads, and reset destroys it, which ends the
                // look.
                look.emplace(roads);
                break;
            case Step::LookEnds:
                look.reset();
                break;
            case Step::NotStored:
                tell(roads.notStored(step.text));
                break;
            case Step::Own:
                tell(roads.own(step.text));
                break;
            case Step::Refuse:
                roads.refuseInput(step.text);
                break;
            }
        }
        QCOMPARE(saw, told);
        // Every row must leave no road running and nothing held, whatever it told.
        QVERIFY(!roads.running());
        QVERIFY(roads.held().isEmpty());
    }

    // What the look replaced: the input it ran for is refused when given on the
    // question (or in a field whose text it changed), with the notice of what it did.
    void inputRefused_data()
    {
        // Each row is the screen before and after one look, where the input was given (on the
        // question, or in a named field), and the refusal expected, if any.
        QTest::addColumn<LookMemory::Screen>("before");
        QTest::addColumn<LookMemory::Screen>("after");
        QTest::addColumn<bool>("onQuestion");
        QTest::addColumn<QString>("field");
        QTest::addColumn<std::optional<Shown>>("refused");
        const QString id = QStringLiteral("17");
        const QString other = QStringLiteral("18");
        const QString notes = QStringLiteral("txtNotes");
        const QString key = QStringLiteral("txtAnswer");
        // Even on the question, a look that changed nothing refuses nothing.
        QTest::newRow("nothing changed")
            << screen(id, kOld) << screen(id, kOld) << true << notes << std::optional<Shown>();
        QTest::newRow("another version, on the question")
            << screen(id, kOld) << screen(id, kNew) << true << QString()
            << std::optional<Shown>(Shown::Changed);
        // Another version refuses only an input given on the question; elsewhere, with no field
        // named, it does not.
        QTest::newRow("another version, elsewhere")
            << screen(id, kOld) << screen(id, kNew) << false << QString() << std::optional<Shown>();
        // Another id after the look, or a new question appearing, counts as Gone; a new question
        // typed both before and after does not.
        QTest::newRow("another question") << screen(id, kOld) << screen(other, kOld) << true << QString()
                                          << std::optional<Shown>(Shown::Gone);
        QTest::newRow("typing became a new question")
            << screen(id, kOld) << screen(id, kOld, QString(), true) << true << QString()
            << std::optional<Shown>(Shown::Gone);
        QTest::newRow("a new question typed before and after")
            << screen(id, kOld, QString(), true) << screen(id, kOld, QString(), true) << true << QString()
            << std::optional<Shown>();
        // With no question shown before the look, nothing was replaced under the student.
        QTest::newRow("no question shown before")
            << screen(QString(), {}) << screen(id, kOld) << true << QString() << std::optional<Shown>();
        // A changed notes field refuses an input given in that field with kind Same; an input in
        // another field is not refused, so the presence of the optional, not its kind, marks the
        // refusal.
        QTest::newRow("the notes changed, given in the notes")
            << screen(id, kOld, QStringLiteral("mine")) << screen(id, kOld, QStringLiteral("theirs")) << false
            << notes << std::optional<Shown>(Shown::Same);
        QTest::newRow("the notes changed, given in the key")
            << screen(id, kOld, QStringLiteral("mine")) << screen(id, kOld, QStringLiteral("theirs")) << false
            << key << std::optional<Shown>();
    }
    // The look records before and after with 4 and 9; the answerMeets rows show that a seen value
    // of 4 counts as not seen yet, and the boxChoice rows show that 9 names the input the look ran
    // for.
    void inputRefused()
    {
        QFETCH(LookMemory::Screen, before);
        QFETCH(LookMemory::Screen, after);
        QFETCH(bool, onQuestion);
        QFETCH(QString, field);
        QFETCH(std::optional<Shown>, refused);
        LookMemory look;
        look.lookBegins();
        look.looked(before, after, 4, 9);
        QCOMPARE(look.refuseInput(onQuestion, field), refused);
        // The refusal was the notice of what it replaced: no answer meets it again.
        if (refused)
            QCOMPARE(look.answerMeets(4, after.shownId, after.texts), Shown::Same);
        // The next input's look replaced nothing yet.
        look.lookBegins();
        QCOMPARE(look.refuseInput(true, field), std::optional<Shown>());
        // Only fragments of the two input notices are checked, so their remaining wording can
        // change without breaking this test.
        QVERIFY(LookMemory::inputNotice(Shown::Gone).contains(QStringLiteral("deleted this question")));
        QVERIFY(LookMemory::inputNotice(Shown::Changed)
                    .contains(QStringLiteral("It is shown now as it is stored.")));
    }

    // An answer is refused exactly when what the look replaced is what the student
    // answered by and they have not seen it yet; told for a changed question only.
    void answerMeets_data()
    {
        // Each row is the screen after the look, the seen value and screen of the answer, the kind
        // expected, and whether answerNotice has text for it.
        QTest::addColumn<LookMemory::Screen>("after");
        QTest::addColumn<quint64>("seen");
        QTest::addColumn<QString>("shownId");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Shown>("met");
        QTest::addColumn<bool>("told");
        const QString id = QStringLiteral("17");
        // Seen 4 with the same id and texts as after meets Changed, which is told; another id
        // meets Gone, for which answerNotice is empty.
        QTest::newRow("changed, not seen yet")
            << screen(id, kNew) << quint64(4) << id << kNew << Shown::Changed << true;
        QTest::newRow("another question, not seen yet")
            << screen(QStringLiteral("18"), kNew) << quint64(4) << QStringLiteral("18") << kNew << Shown::Gone
            << false;
        // Seen 5 is past the recorded 4, so the student has seen the replacement and the answer
        // stands.
        QTest::newRow("seen since") << screen(id, kNew) << quint64(5) << id << kNew << Shown::Same << false;
        // An answer given on another id or other texts than the look left is judged as usual.
        QTest::newRow("another question shown since")
            << screen(id, kNew) << quint64(4) << QStringLiteral("19") << kNew << Shown::Same << false;
        QTest::newRow("other texts shown since")
            << screen(id, kNew) << quint64(4) << id << kOld << Shown::Same << false;
        QTest::newRow("nothing replaced")
            << screen(id, kOld) << quint64(4) << id << kOld << Shown::Same << false;
    }
    void answerMeets()
    {
        QFETCH(LookMemory::Screen, after);
        QFETCH(quint64, seen);
        QFETCH(QString, shownId);
        QFETCH(QStringList, texts);
        QFETCH(Shown, met);
        QFETCH(bool, told);
        LookMemory look;
        // No lookBegins here: looked alone is enough for answerMeets.
        look.looked(screen(QStringLiteral("17"), kOld), after, 4, 9);
        // The static meets on replaced() must agree with answerMeets: true exactly when the kind
        // is not Same.
        QCOMPARE(LookMemory::meets(look.replaced(), seen, shownId, texts), met != Shown::Same);
        QCOMPARE(look.answerMeets(seen, shownId, texts), met);
        QCOMPARE(!LookMemory::answerNotice(met).isEmpty(), told);
        // Met or not, it is forgotten: the answer after it is judged.
        QCOMPARE(look.answerMeets(seen, shownId, texts), Shown::Same);
    }

    // The chapter box's choice is read as the student made it when the look of the
    // same input named the visit's chapter in the box again.
    void boxChoice_data()
    {
        QTest::addColumn<quint64>("action");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("chosen");
        const QString renamed = QStringLiteral("Ohm's Laws");
        const QString typed = QStringLiteral("Ohm's La");
        // For input 9, the input whose look renamed the chapter, boxChoice gives back the visit
        // chapter and box text from before the look, that is, the student's typed "Ohm's La".
        QTest::newRow("the input whose look renamed it")
            << quint64(9) << renamed << QStringLiteral("Ohm's Law") << typed;
        // A later input gets its arguments back unchanged.
        QTest::newRow("a later input") << quint64(10) << renamed << renamed << renamed;
        // When the box no longer shows what the look put there, the student typed on, so the box
        // text as it is now is the choice.
        QTest::newRow("typed on since")
            << quint64(9) << QStringLiteral("Ohm's Laws2") << renamed << QStringLiteral("Ohm's Laws2");
    }
    void boxChoice()
    {
        QFETCH(quint64, action);
        QFETCH(QString, inBox);
        QFETCH(QString, visit);
        QFETCH(QString, chosen);
        const QString renamed = QStringLiteral("Ohm's Laws");
        LookMemory::Screen before = screen(QStringLiteral("17"), kOld);
        before.box = QStringLiteral("Ohm's La");
        // after differs from before only in its visit chapter and box, so the look replaced
        // nothing but those two names.
        LookMemory::Screen after = before;
        after.visitChapter = renamed;
        after.box = renamed;
        LookMemory look;
        // Before any look, boxChoice returns its two arguments unchanged.
        QCOMPARE(look.boxChoice(9, renamed, renamed), std::make_pair(renamed, renamed));
        look.looked(before, after, 4, 9);
        QCOMPARE(look.boxChoice(action, renamed, inBox), std::make_pair(visit, chosen));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitRoad)
#include "test_visit_road.moc"
