// The shown question and its edit state without a window: each operation from each
// state it can meet, with what the window then shows and what a road is refused.

#include "bank/bank.h"
#include "data/database.h"
#include "data/statements.h"
#include "study/visit_shown.h"
#include "support/core_test_main.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using study::EditLook;
using study::Road;
using study::ShownQuestion;

namespace {

// Writes bank into dir and reads the questions of its chapter "Ohm's Law" into *set
// through db; false with the reason in *error.
bool readOhmsLaw(const bankgen::Bank &bank, const QTemporaryDir &dir, data::Database &db,
                 data::RecordSet *set, QString *error)
{
    // The fixed file name only has to be unique inside dir; the temporary directory and the bank
    // file in it are removed when dir goes out of scope at the end of each test.
    const QString path = dir.filePath(QStringLiteral("QVR1D.rsd"));
    // createBank leaves its own reason in *error, so the function returns at once without opening
    // or selecting anything.
    if (!bankgen::createBank(path, bank, error))
        return false;
    // An open failure is reported through db.lastError(), because open itself only answers with a
    // bool.
    if (!db.open(path)) {
        *error = db.lastError();
        return false;
    }
    *set = db.select(data::statements::chapterSet(QStringLiteral("Ohm's Law")));
    *error = db.lastError();
    // Success is judged by lastError being empty after the select. *set is assigned even when the
    // select fails, so callers must check the result before using the set.
    return error->isEmpty();
}

using Op = std::function<EditLook(ShownQuestion &)>;

// Each wrapper turns one ShownQuestion call into an Op, so the tables below can name it. The bool
// picks the whole-bank form of unlock and label click. For typed, true is "a key" and false is
// "typed back", the text made equal to what is stored again.
EditLook unlock(ShownQuestion &q)
{
    return q.unlock(false);
}
EditLook unlockAll(ShownQuestion &q)
{
    return q.unlock(true);
}
EditLook lock(ShownQuestion &q)
{
    return q.lock();
}
EditLook click(ShownQuestion &q)
{
    return q.labelClicked(false);
}
EditLook clickAll(ShownQuestion &q)
{
    return q.labelClicked(true);
}
EditLook newQuestion(ShownQuestion &q)
{
    return q.newQuestion();
}
EditLook type(ShownQuestion &q)
{
    return q.typed(true);
}
EditLook typeBack(ShownQuestion &q)
{
    return q.typed(false);
}
// holdForUpdate is listed as "LockStuff"; the rows expect it to leave the same bar as a key typed
// from the unlocked state.
EditLook hold(ShownQuestion &q)
{
    return q.holdForUpdate();
}
EditLook update(ShownQuestion &q)
{
    return q.updated();
}
EditLook save(ShownQuestion &q)
{
    return q.saved();
}
EditLook saveRefused(ShownQuestion &q)
{
    return q.saveRefused();
}
// keepAsNew is listed as "question gone": the rows expect pending typing to become a new question
// labelled New.
EditLook keepAsNew(ShownQuestion &q)
{
    return q.keepAsNew();
}
EditLook openEmpty(ShownQuestion &q)
{
    return q.openedOnEmptyChapter();
}
// Another question shown: a look only when the edit state changed.
EditLook showNone(ShownQuestion &q)
{
    // Passing nullptr means no row is shown. An empty optional becomes a default EditLook whose
    // label is empty, which operations() reads as "nothing shown".
    return q.shownAnother(nullptr).value_or(EditLook{});
}

// The states a visit meets, each reached by the operations that lead there.
const QHash<QString, QList<Op>> &starts()
{
    // Built once; reached() replays each list in order on a fresh ShownQuestion. "locked" needs no
    // steps because a fresh ShownQuestion already answers with the Locked label and the studying
    // bar. The looks of these leading steps are thrown away; only the state they leave matters.
    static const QHash<QString, QList<Op>> all{
        {QStringLiteral("locked"), {}},
        {QStringLiteral("unlocked"), {unlock}},
        {QStringLiteral("edit waits"), {unlock, type}},
        {QStringLiteral("new"), {unlock, newQuestion}},
        {QStringLiteral("new typed"), {unlock, newQuestion, type}},
        {QStringLiteral("locked, edit waits"), {unlock, type, lock}},
        {QStringLiteral("locked, new typed"), {unlock, newQuestion, type, lock}},
        {QStringLiteral("kept as new"), {unlock, type, keepAsNew}},
        {QStringLiteral("save refused"), {unlock, newQuestion, type, saveRefused}},
    };
    return all;
}

const QHash<QString, Op> &ops()
{
    // The keys are the texts of the "op" column. operations() checks a row's op is a key here
    // before calling it, so a misspelt row fails with a message instead of calling an empty
    // function.
    static const QHash<QString, Op> all{
        {QStringLiteral("unlock"), unlock},
        {QStringLiteral("unlock, all"), unlockAll},
        {QStringLiteral("lock"), lock},
        {QStringLiteral("label click"), click},
        {QStringLiteral("label click, all"), clickAll},
        {QStringLiteral("New"), newQuestion},
        {QStringLiteral("a key"), type},
        {QStringLiteral("typed back"), typeBack},
        {QStringLiteral("LockStuff"), hold},
        {QStringLiteral("Update"), update},
        {QStringLiteral("Save"), save},
        {QStringLiteral("Save refused"), saveRefused},
        {QStringLiteral("question gone"), keepAsNew},
        {QStringLiteral("opened on an empty chapter"), openEmpty},
        {QStringLiteral("another shown"), showNone},
    };
    return all;
}

// starts().value() on an unknown name yields an empty list, so a misspelt start would quietly give
// the locked state. operations() guards against that first; refusals() does not.
ShownQuestion reached(const QString &start)
{
    ShownQuestion q;
    for (const Op &op : starts().value(start))
        op(q);
    return q;
}

// The buttons that are on, in the order of the window's bars; ">Next>" hidden in brackets.
QString bar(const study::EditButtons &b)
{
    // The order matches the window's bars. For example, every button on except Save and Update
    // gives "New Delete Moves Next Exit Copy".
    QStringList on;
    if (b.newOn)
        on << QStringLiteral("New");
    if (b.deleteOn)
        on << QStringLiteral("Delete");
    // Save and Update are named only when both shown and on. operations() separately requires
    // shown to equal on, so a shown-but-off button cannot hide here.
    if (b.saveShown && b.saveOn)
        on << QStringLiteral("Save");
    if (b.updateShown && b.updateOn)
        on << QStringLiteral("Update");
    if (b.movesOn)
        on << QStringLiteral("Moves");
    // A hidden Next shows as "(Next)" whatever nextOn says, while a shown-but-off Next adds
    // nothing. Hidden and off therefore give different strings, for example "Update (Next) Copy".
    if (!b.nextShown)
        on << QStringLiteral("(Next)");
    else if (b.nextOn)
        on << QStringLiteral("Next");
    if (b.exitOn)
        on << QStringLiteral("Exit");
    if (b.copyOn)
        on << QStringLiteral("Copy");
    return on.join(QLatin1Char(' '));
}

// What the operation itself set beside the label and the buttons.
QString sets(const EditLook &look)
{
    // Only what the operation set is listed. Each optional field left unset adds nothing, so an
    // operation that changes nothing beside the label and buttons gives "".
    QStringList set;
    if (!look.refused.isEmpty())
        set << QStringLiteral("refused");
    if (look.readOnly)
        set << (*look.readOnly ? QStringLiteral("read-only") : QStringLiteral("writable"));
    if (look.lockOffered)
        set << (*look.lockOffered ? QStringLiteral("Lock offered") : QStringLiteral("Unlock offered"));
    // Each optional bool adds "+name" when set true and "-name" when set false. For example, New
    // from unlocked sets teachShown false and keyShown true, giving "-Teach +key".
    for (auto [name, shown] : {std::pair{"Teach", look.teachShown}, std::pair{"Spell", look.spellShown},
                               std::pair{"Images", look.imagesShown}, std::pair{"key", look.keyShown}})
        if (shown)
            set << (*shown ? QStringLiteral("+") : QStringLiteral("-")) + QLatin1String(name);
    if (look.copyRule)
        set << QStringLiteral("Copy rule");
    return set.join(QLatin1Char(' '));
}

// Which notice refuses a move of the set: none, the new question's, the edit's.
QString moveRefusal(const ShownQuestion &q)
{
    // "X" stands in for the not-done text, which the notice begins with when there is one. Only
    // the ending is read, because refusals() shows the save notice ends "Please save it first."
    // and the update notice "Please press Update first."
    const QString notice = q.refusal(Road::Move, QStringLiteral("X"));
    if (notice.isEmpty())
        return QStringLiteral("-");
    // Any other non-empty notice is reported as "Update".
    return notice.endsWith(QLatin1String("Please save it first.")) ? QStringLiteral("Save")
                                                                   : QStringLiteral("Update");
}

} // namespace

class TestVisitShown : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a start from starts(), an operation from ops(), and what must follow: the
    // label, bar(), sets() of the look returned, and moveRefusal().
    void operations_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("refusal"); // of a move while typing waits

        // These are the two bars the rows compare against: studying while locked, and editing
        // while unlocked with nothing waiting.
        const QString studying = QStringLiteral("Moves Next Exit Copy");
        const QString editing = QStringLiteral("New Delete Moves Next Exit Copy");
        // The words follow sets()'s order: readOnly, lockOffered, then Teach, Spell, Images, key,
        // then Copy rule. Locking sets no key flag, so "key" is absent from locking.
        const QString unlocking =
            QStringLiteral("writable Lock offered +Teach +Spell +Images +key Copy rule");
        const QString locking = QStringLiteral("read-only Unlock offered -Teach -Spell -Images Copy rule");
        // addRow names each row "start, op", for example "locked, unlock", which is also how a
        // failing row is reported.
        auto row = [](const char *start, const char *op, const char *label, const QString &bar,
                      const QString &sets, const char *refusal) {
            QTest::addRow("%s, %s", start, op)
                << QString::fromLatin1(start) << QString::fromLatin1(op) << QString::fromLatin1(label) << bar
                << sets << QString::fromLatin1(refusal);
        };
        // The lock.
        row("locked", "unlock", "Unlocked", editing, unlocking, "-");
        // A plain label click on the locked state works as unlock and gives the same look.
        row("locked", "label click", "Unlocked", editing, unlocking, "-");
        // The whole-bank forms are refused: the look carries only a refusal, and the state stays
        // as it was.
        row("locked", "unlock, all", "Locked", studying, "refused", "-");
        row("locked", "label click, all", "Locked", studying, "refused", "-");
        row("unlocked", "unlock, all", "Unlocked", editing, "refused", "-");
        row("unlocked", "lock", "Locked", studying, locking, "-");
        row("unlocked", "label click", "Locked", studying, locking, "-");
        row("unlocked", "label click, all", "Locked", studying, locking, "-");
        // Opening on an empty chapter unlocks, but it sets only the lock button and the key, not
        // the full unlocking set.
        row("locked", "opened on an empty chapter", "Unlocked", editing, "Lock offered +key", "-");
        // An edit of the stored question shown waits for Update; undone, nothing waits.
        row("unlocked", "a key", "Unlocked", "Update (Next) Copy", "", "Update");
        // LockStuff holds the stored question for Update just as a key does, hiding Next and all
        // but Update and Copy.
        row("unlocked", "LockStuff", "Unlocked", "Update (Next) Copy", "", "Update");
        row("edit waits", "typed back", "Unlocked", editing, "", "-");
        row("edit waits", "Update", "Unlocked", editing, "", "-");
        // From "edit waits", showing another returns nothing, because the edit state did not
        // change and the typed edit still waits.
        row("edit waits", "another shown", "Unlocked", "Update (Next) Copy", "", "Update");
        // Locking keeps the pending edit, so the Update bar stays under the Locked label.
        row("edit waits", "lock", "Locked", "Update (Next) Copy", locking, "Update");
        row("locked, edit waits", "unlock", "Unlocked", "Update (Next) Copy", unlocking, "Update");
        row("locked, edit waits", "label click", "Unlocked", "Update (Next) Copy", unlocking, "Update");
        // Update while locked ends the wait and returns straight to the studying bar.
        row("locked, edit waits", "Update", "Locked", studying, "", "-");
        // A new question: nothing typed holds nothing; typed, it waits for Save.
        row("unlocked", "New", "New", "Save Moves Next Exit", "-Teach +key", "-");
        // On a new question, a label click neither locks nor changes the look.
        row("new", "label click", "New", "Save Moves Next Exit", "", "-");
        // Once something is typed into a new question, only Save remains on and Exit goes too.
        row("new", "a key", "New", "Save", "", "Save");
        row("new typed", "typed back", "New", "Save Moves Next Exit", "", "-");
        row("new typed", "label click", "New", "Save", "", "Save");
        row("new typed", "lock", "Locked", "Save", locking, "Save");
        // Unlocking back into a typed new question differs from unlocking only in -Teach.
        row("locked, new typed", "unlock", "New", "Save",
            QStringLiteral("writable Lock offered -Teach +Spell +Images +key Copy rule"), "Save");
        row("new typed", "Save", "Unlocked", editing, "+Teach +Spell", "-");
        row("locked, new typed", "Save", "Locked", studying, "", "-");
        // A new question was left, so showing another returns a look. Only Teach is set, unlike
        // Save, which also sets Spell.
        row("new typed", "another shown", "Unlocked", editing, "+Teach", "-");
        row("locked, new typed", "another shown", "Locked", studying, "", "-");
        // Save cannot store it under its chapter: Exit stays open, also while more is typed.
        row("new typed", "Save refused", "New", "Save Exit", "", "Save");
        // After a refused Save, Exit stays open while more is typed, unlike "new, a key".
        row("save refused", "a key", "New", "Save Exit", "", "Save");
        row("save refused", "Save", "Unlocked", editing, "+Teach +Spell", "-");
        row("save refused", "another shown", "Unlocked", editing, "+Teach", "-");
        // The question the typing edits is gone: the typing is a new question, Exit open.
        row("edit waits", "question gone", "New", "Save Exit", "", "Save");
        row("locked, edit waits", "question gone", "New", "Save Exit", "", "Save");
        row("new typed", "question gone", "New", "Save Exit", "", "Save");
        // An untyped new question holds nothing, so the question going leaves the new-question bar
        // and refuses no move.
        row("new", "question gone", "New", "Save Moves Next Exit", "", "-");
        row("unlocked", "question gone", "Unlocked", editing, "", "-");
        row("kept as new", "a key", "New", "Save Exit", "", "Save");
        row("kept as new", "Save", "Unlocked", editing, "+Teach +Spell", "-");
        // New after "kept as new" gives the same look as New from unlocked.
        row("kept as new", "New", "New", "Save Moves Next Exit", "-Teach +key", "-");
    }
    // Replays the start, applies one operation, then checks the returned look and the state
    // against the row and against rules every state must keep.
    void operations()
    {
        QFETCH(QString, start);
        QFETCH(QString, op);
        QVERIFY2(starts().contains(start) && ops().contains(op), "a row names an unknown start or operation");
        ShownQuestion q = reached(start);
        // This is read before the operation, which may clear it. It decides whether "another
        // shown" must return a look.
        const bool wasLeftNew = q.newQuestionPending();
        const EditLook look = ops().value(op)(q);

        // The look shows the state as it is now; showing another question shows nothing
        // of the edit state unless it left a new question.
        const bool nothingShown = look.label.isEmpty();
        // For example, "edit waits, another shown" must give an empty label, while "new typed,
        // another shown" must give Unlocked.
        QCOMPARE(nothingShown, op == QLatin1String("another shown") && !wasLeftNew);
        if (!nothingShown) {
            // A look that is returned must agree with the state as read afterwards.
            QCOMPARE(look.label, q.label());
            QCOMPARE(look.buttons, q.buttons());
        }
        QTEST(q.label(), "label");
        QTEST(bar(q.buttons()), "bar");
        QTEST(sets(look), "sets");
        QTEST(moveRefusal(q), "refusal");

        // What every state keeps: a store button is never shown off, and what is offered
        // to store agrees with what waits; leaving asks exactly while a move is refused.
        const study::EditButtons b = q.buttons();
        QCOMPARE(b.saveShown, b.saveOn);
        QCOMPARE(b.updateShown, b.updateOn);
        QCOMPARE(b.saveOn, q.newQuestionPending());
        QCOMPARE(b.updateOn, q.storedEditPending());
        // A new question and a stored edit never wait at the same time.
        QVERIFY(!(q.newQuestionPending() && q.storedEditPending()));
        // Leaving asks exactly when moveRefusal reports a pending Save or Update.
        QCOMPARE(q.leaveAsks(), moveRefusal(q) != QLatin1String("-"));
        QCOMPARE(q.setMayNotMove(), !b.movesOn);
    }

    // The notices of the roads refused, word for word.
    void refusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("notDone");
        QTest::addColumn<QString>("notice");
        // The two notices differ in spacing, with two spaces before "Please" in the update one,
        // and are compared word for word.
        const QString update = QStringLiteral(
            ": the changes to the question on screen are not stored yet.  Please press Update first.");
        const QString save =
            QStringLiteral(": the new question on screen has not been saved yet. Please save it first.");
        const QString loaded = QStringLiteral("No other questions were loaded");
        // Where a road is refused, the notice is the notDone text followed by the reason.
        QTest::newRow("edit waits, a move") << "edit waits" << int(Road::Move) << loaded << loaded + update;
        QTest::newRow("new typed, a move") << "new typed" << int(Road::Move) << loaded << loaded + save;
        // An untyped new question or a clean unlocked state refuses nothing, giving an empty
        // notice.
        QTest::newRow("new, a move") << "new" << int(Road::Move) << loaded << QString();
        QTest::newRow("unlocked, a move") << "unlocked" << int(Road::Move) << loaded << QString();
        // A write such as a delete is refused while a new question is shown, even untyped, unlike
        // a move.
        QTest::newRow("new, a delete") << "new" << int(Road::Write) << "Nothing was deleted"
                                       << QStringLiteral("Nothing was deleted") + save;
        // A write is not refused while a stored edit waits.
        QTest::newRow("edit waits, a picture stored")
            << "edit waits" << int(Road::Write) << "The picture or video was not stored" << QString();
        QTest::newRow("new, Update") << "new" << int(Road::Update) << "The question was not updated"
                                     << QStringLiteral("The question was not updated") + save;
        // Update on a question kept as new explains that the question was deleted, instead of
        // asking for Save.
        QTest::newRow("kept as new, Update")
            << "kept as new" << int(Road::Update) << "The question was not updated"
            << QStringLiteral(
                   "The question was not updated: it was deleted.  What you typed stays on screen as a "
                   "new question; Save stores it.");
        QTest::newRow("edit waits, Update")
            << "edit waits" << int(Road::Update) << "The question was not updated" << QString();
    }
    void refusals()
    {
        QFETCH(QString, start);
        QFETCH(int, road);
        QFETCH(QString, notDone);
        // The road travels through the table as an int and is cast back. reached() returns a
        // temporary, so only the const refusal() is asked of it.
        QTEST(reached(start).refusal(Road(road), notDone), "notice");
    }

    void unlockingTheWholeBankIsRefusedInWords()
    {
        ShownQuestion q;
        const EditLook look = q.unlock(true);
        QCOMPARE(look.refused,
                 QStringLiteral("You can not unlock the questions when displaying all the questions "
                                "in the database.  Please select a single chapter to edit add or "
                                "delete questions."));
        // The refused whole-bank unlock leaves the state Locked.
        QCOMPARE(q.state(), study::EditState::Locked);
    }

    // The question shown is one stored row: a write lands on it only while the set
    // stands on that row; none is shown once it is deleted or nothing could be shown.
    void theShownQuestionIsOneStoredRow()
    {
        QTemporaryDir dir;
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Ohm's Law"), 3);
        data::Database db;
        data::RecordSet set;
        QString error;
        QVERIFY2(readOhmsLaw(bank, dir, db, &set, &error), qPrintable(error));
        // There are three questions so the shown one can sit between others.
        QCOMPARE(set.recordCount(), 3);
        // Moving to the second row shows that the id comes from the row the set stands on, not
        // from the first.
        set.moveNext();
        const QString second = set.field(QStringLiteral("ID"));

        ShownQuestion q;
        q.unlock(false);
        // Showing a row from the unlocked state with nothing pending returns an empty optional.
        QVERIFY(!q.shownAnother(&set)); // the edit state stays
        QCOMPARE(q.table(), QStringLiteral("Questions"));
        QCOMPARE(q.id(), second);
        QVERIFY(q.isRow(QStringLiteral("Questions"), second));
        // A row matches only when both the table and the id agree.
        QVERIFY(!q.isRow(QStringLiteral("Clone"), second));
        set.moveNext();
        // After the set moves to the third row, the shown question is still the second.
        QVERIFY(!q.isRow(QStringLiteral("Questions"), set.field(QStringLiteral("ID"))));
        // The version shown stays the row as it was shown, wherever the set moves.
        QCOMPARE(q.version().field(QStringLiteral("ID")), second);

        q.deleted();
        QVERIFY(q.id().isEmpty());
        QVERIFY(!q.isRow(QStringLiteral("Questions"), second));
        // Empty table and id never match, so no write lands once the question is deleted.
        QVERIFY(!q.isRow(QString(), QString()));

        q.shownAnother(&set);
        q.shownAnother(nullptr);
        QVERIFY(q.id().isEmpty() && q.table().isEmpty());
        // Showing none clears the table and id, but version() keeps the last row shown, here the
        // third.
        QCOMPARE(q.version().field(QStringLiteral("ID")), set.field(QStringLiteral("ID")));
    }

    // The aids the window holds for the question shown, and the buttons T, P and V
    // they offer: the row shown fills them, a teach text, picture or video taken
    // replaces one, New leaves them (its fields keep them), another row or none
    // replaces all three.
    void theAidsAreTheRowShownUntilOneIsTaken_data()
    {
        QTest::addColumn<QStringList>("stored"); // teach, picture, video of the first row
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("aids");
        QTest::addColumn<QList<bool>>("buttons");
        // Three empty strings stand for a row with no teach text, picture or video.
        const QStringList none{QString(), QString(), QString()};
        const QStringList all{QStringLiteral("Ohm said so"), QStringLiteral("ohm.png"),
                              QStringLiteral("ohm.mp4")};
        QTest::newRow("nothing stored offers nothing")
            << none << "" << none << QList<bool>{false, false, false};
        QTest::newRow("each stored aid offers its button")
            << all << "" << all << QList<bool>{true, true, true};
        // A teach text of one space still counts, so T is offered; an empty picture offers no P.
        QTest::newRow("a blank teach text is still spoken")
            << QStringList{QStringLiteral(" "), QString(), QStringLiteral("v.mp4")} << ""
            << QStringList{QStringLiteral(" "), QString(), QStringLiteral("v.mp4")}
            << QList<bool>{true, false, true};
        QTest::newRow("a teach text copied from the notes")
            << none << "teach" << QStringList{QStringLiteral("copied"), QString(), QString()}
            << QList<bool>{true, false, false};
        // Taking an empty teach text clears it and turns T off; the picture and video stay.
        QTest::newRow("copying nothing empties the teach text")
            << all << "teach empty" << QStringList{QString(), all[1], all[2]}
            << QList<bool>{false, true, true};
        QTest::newRow("a picture deleted") << all << "picture empty" << QStringList{all[0], QString(), all[2]}
                                           << QList<bool>{true, false, true};
        QTest::newRow("a video chosen")
            << none << "video" << QStringList{QString(), QString(), QStringLiteral("chosen.mp4")}
            << QList<bool>{false, false, true};
        // New keeps the aids and buttons of the row shown.
        QTest::newRow("New keeps them") << all << "new" << all << QList<bool>{true, true, true};
        QTest::newRow("the next question shown brings its own")
            << all << "next" << QStringList{QStringLiteral("second"), QString(), QString()}
            << QList<bool>{true, false, false};
        // A teach text taken for the first row is replaced by the second row's when that row is
        // shown.
        QTest::newRow("a taken one goes with its question")
            << none << "teach, next" << QStringList{QStringLiteral("second"), QString(), QString()}
            << QList<bool>{true, false, false};
        QTest::newRow("no question shown, none")
            << all << "nothing shown" << none << QList<bool>{false, false, false};
    }

    void theAidsAreTheRowShownUntilOneIsTaken()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, then);
        QFETCH(QStringList, aids);
        QFETCH(QList<bool>, buttons);
        QTemporaryDir dir;
        bankgen::Bank bank;
        // Only the first question's aids vary by row; the second always has the teach text
        // "second" and nothing else.
        bank.addChapter(QStringLiteral("Ohm's Law"), 2);
        bank.questions[0].teach = stored[0];
        bank.questions[0].picture = stored[1];
        bank.questions[0].video = stored[2];
        bank.questions[1].teach = QStringLiteral("second");
        data::Database db;
        data::RecordSet set;
        QString error;
        QVERIFY2(readOhmsLaw(bank, dir, db, &set, &error), qPrintable(error));
        QCOMPARE(set.recordCount(), 2);

        ShownQuestion q;
        q.unlock(false);
        q.shownAnother(&set);
        // Steps are split on ", "; SkipEmptyParts makes an empty "then" run no step at all.
        for (const QString &step : then.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("teach"))
                q.takeTeach(QStringLiteral("copied"));
            else if (step == QLatin1String("teach empty"))
                q.takeTeach(QString());
            else if (step == QLatin1String("picture empty"))
                q.takePicture(QString());
            else if (step == QLatin1String("video"))
                q.takeVideo(QStringLiteral("chosen.mp4"));
            else if (step == QLatin1String("new"))
                q.newQuestion();
            else if (step == QLatin1String("next")) {
                set.moveNext();
                q.shownAnother(&set);
            } else if (step == QLatin1String("nothing shown"))
                q.shownAnother(nullptr);
            else
                QFAIL(qPrintable(step));
        }
        // The braced initialisers are wrapped in parentheses so their commas do not split the
        // macro's arguments.
        QCOMPARE(q.aids(), (study::QuestionAids{aids[0], aids[1], aids[2]}));
        QCOMPARE(q.aidButtons(), (study::AidButtons{buttons[0], buttons[1], buttons[2]}));
    }

    // The chapter and number of the question shown, as shown: none once no stored
    // question is on screen.
    void theChapterShownIsTheRowShown()
    {
        QTemporaryDir dir;
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Ohm's Law"), 1);
        data::Database db;
        data::RecordSet set;
        QString error;
        QVERIFY2(readOhmsLaw(bank, dir, db, &set, &error), qPrintable(error));
        ShownQuestion q;
        // A fresh ShownQuestion shows no chapter.
        QVERIFY(q.chapter().isEmpty());
        q.shownAnother(&set);
        QCOMPARE(q.chapter(), QStringLiteral("Ohm's Law"));
        // The number shown is the stored row's "Call" field, which must not be empty.
        QCOMPARE(q.call(), set.field(QStringLiteral("Call")));
        QVERIFY(!q.call().isEmpty());
        // New proposes numbers of its own; the question shown stays the stored one.
        q.unlock(false);
        // New leaves the number shown at the stored row's.
        q.newQuestion();
        QCOMPARE(q.call(), set.field(QStringLiteral("Call")));
        // Deleting clears both the chapter and the number.
        q.deleted();
        QVERIFY(q.chapter().isEmpty());
        QVERIFY(q.call().isEmpty());
        q.shownAnother(&set);
        q.shownAnother(nullptr);
        // Showing a row and then none also leaves no chapter.
        QVERIFY(q.chapter().isEmpty());
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitShown)
#include "test_visit_shown.moc"
