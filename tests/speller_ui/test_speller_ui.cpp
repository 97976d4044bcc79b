#include "fixture.h"
#include "support/settle.h"

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"
#include "speller/ui/spell_check_owner.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <optional>

#include <csignal>
#include <sys/resource.h>

using namespace platform;
using namespace speller_fixture;
using Check = DiruzEreziruCheck;
using speller::check;

namespace {

const QStringList kWords{"the",
                         "cat",
                         "sat",
                         "on",
                         "mat",
                         "colour",
                         "a",
                         "dog",
                         "ran",
                         "red",
                         "ten",
                         "tea",
                         "counterrevolutionaries",
                         "pneumonoultramicroscopicsilicovolcanoconiosis"};

// The word ranges a field shows in the highlight colour, as "start+length".
QStringList marked(const DiruzEreziruEF &field)
{
    QStringList out;
    for (const SpellHighlighter::Range &r : field.highlighter()->ranges())
        if (r.color == check().hiliteColor())
            out.append(QStringLiteral("%1+%2").arg(r.start).arg(r.length));
    return out;
}

// The items of a contextual menu, separators as "-".
QStringList items(const QMenu &menu)
{
    QStringList out;
    for (const QAction *a : menu.actions())
        out.append(a->isSeparator() ? QStringLiteral("-") : a->property("choice").toString());
    return out;
}

QAction *item(const QMenu &menu, const QString &choice)
{
    for (QAction *a : menu.actions())
        if (a->property("choice").toString() == choice)
            return a;
    return nullptr;
}

// Hands fields to the check and colours their misspelled words, as a field's focus does.
void markErrors(std::initializer_list<DiruzEreziruEF *> fields)
{
    for (DiruzEreziruEF *f : fields)
        check().DiruzEreziru_fieldsToCheck.append(f);
    check().DiruzEreziru_hiliteErrors();
}

// Hands fields to the check and opens the Spell Check dialog over them.
void startCheck(std::initializer_list<DiruzEreziruEF *> fields = {})
{
    for (DiruzEreziruEF *f : fields)
        check().DiruzEreziru_fieldsToCheck.append(f);
    check().DiruzEreziru_checkSpelling();
}

// Counts the focus handed back to a control when a pop-up closes.
struct FocusReturns : QObject
{
    int returns = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
            ++returns;
        return false;
    }
};

// A right click on the field at character position pos, as the window system
// delivers it (a press, then a contextual menu event to the viewport), and a
// click on the item `choice` of the menu that opens. Returns the items shown.
QStringList chooseFromContextMenu(DiruzEreziruEF *field, int pos, const QString &choice)
{
    QTextCursor c(field->document());
    c.setPosition(pos);
    const QPoint at = field->cursorRect(c).center() + QPoint(1, 0);
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = items(*menu);
        if (QAction *a = item(*menu, choice))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        else
            menu->close();
    });
    QTest::mousePress(field->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
    QApplication::sendEvent(field->viewport(), &event);
    QTest::mouseRelease(field->viewport(), Qt::RightButton, {}, at);
    return shown;
}

} // namespace

namespace {

// Files of this process may grow to at most bytes for the span of a scope, as
// on a disk that is full; a write past it fails with EFBIG instead of ending
// the process. A negative size changes nothing.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        if (bytes < 0)
            return;
        m_on = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        QVERIFY(m_on);
        m_oldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(bytes);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    ~FileSizeLimit()
    {
        if (!m_on)
            return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldSignal);
    }

private:
    bool m_on = false;
    rlimit m_old{};
    sighandler_t m_oldSignal = SIG_DFL;
};

} // namespace

class TestSpellerUi : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    testing::Doubles m_doubles{};
    QList<DiruzEreziruEF *> m_fields;

    // A base dictionary of kWords written in folder and opened, at most five suggestions a word.
    void openDictionary(const QString &folder)
    {
        const QString path = baseDictPath(folder);
        writeDictionary(path, kWords);
        DiruzEreziru::DiruzEreziru_initialize(path, folder);
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
        QVERIFY(DiruzEreziru::DiruzEreziruDB);
    }
    void openDictionary() { openDictionary(m_dir->path()); }
    // A program folder of the sample bank, its dictionary opened.
    void openProgramWithDictionary(testing::ProgramFixture &program)
    {
        testing::ProgramFixture::installPictures();
        m_doubles = program.begin();
        program.makeProgramFolder(bankgen::sampleBank());
        openDictionary(program.folder());
    }
    DiruzEreziruEF *field(const QString &text)
    {
        auto *f = new DiruzEreziruEF(check());
        f->resize(400, 200);
        f->setPlainText(text);
        m_fields.append(f);
        return f;
    }
    QString userDict() const { return QString::fromLatin1(readFile(DiruzEreziru::DiruzEreziruUserDictLoc)); }
    // A field of its own, with typed keyed into it, the dictionary opened.
    DiruzEreziruEF *typeIntoNewField(const QString &typed)
    {
        openDictionary();
        DiruzEreziruEF *f = field(QString());
        QTest::keyClicks(f, typed);
        return f;
    }
    DiruzEreziruInterfaceWnd *wnd() const { return existing<DiruzEreziruInterfaceWnd>(); }

private slots:
    void init()
    {
        DiruzEreziru::reset();
        check().reset();
        m_doubles = testing::installDoubles();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        Registry::closeAll();
        QVERIFY(testing::settle());
        qDeleteAll(m_fields);
        m_fields.clear();
        DiruzEreziru::reset();
        check().reset();
        m_dir.reset();
    }

    // ---- Marking all errors ----

    void hiliteErrorsMarksExactRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("plain") << "teh cat sat" << QStringList{"0+3"};
        QTest::newRow("leading space") << " teh cta" << QStringList{"1+3", "5+3"};
        QTest::newRow("quote and parenthesis") << "\"teh\" (cta)." << QStringList{"1+3", "7+3"};
        QTest::newRow("line break first") << "\nthe dgo\nran" << QStringList{"5+3"};
        QTest::newRow("line breaks") << "cat\n\nwrnog" << QStringList{"5+5"};
        QTest::newRow("two separators") << "cat,  wrnog" << QStringList{"6+5"};
        QTest::newRow("all correct") << "the cat" << QStringList{};
    }
    void hiliteErrorsMarksExactRanges()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ranges);
        openDictionary();
        DiruzEreziruEF *f = field(text);
        markErrors({f});
        QCOMPARE(marked(*f), ranges);
        QCOMPARE(f->selStart(), int(text.size()));
        QCOMPARE(f->selLength(), 0);
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        QCOMPARE(f->toPlainText(), text); // marking never touches the text
        QVERIFY(!check().gDisableInlineChecking);
    }

    void marksArePaintedInTheHighlightColour()
    {
        openDictionary();
        DiruzEreziruEF *f = field("the cat\nsat teh");
        markErrors({f});
        const QTextBlock second = f->document()->findBlockByNumber(1);
        bool red = false;
        for (const QTextLayout::FormatRange &r : second.layout()->formats())
            if (r.start == 4 && r.length == 3 && r.format.foreground().color() == QColor(255, 0, 0))
                red = true;
        QVERIFY(red);
    }

    // Colouring many words of a long text in one batch lays the text out once,
    // not once per word: marking a field of 20,000 characters held the program
    // for half a minute.
    void colouringInABatchPaintsOnce_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("paints");
        QTest::newRow("one by one") << false << 400;
        QTest::newRow("batch") << true << 1;
    }
    void colouringInABatchPaintsOnce()
    {
        QFETCH(bool, batch);
        struct Counting : SpellHighlighter
        {
            using SpellHighlighter::SpellHighlighter;
            int paints = 0;
            void highlightBlock(const QString &text) override
            {
                ++paints;
                SpellHighlighter::highlightBlock(text);
            }
        };
        QTextDocument document(QString(QStringLiteral("teh cat ")).repeated(400));
        Counting highlighter(&document);
        highlighter.paints = 0;
        {
            std::optional<SpellHighlighter::Batch> hold;
            if (batch)
                hold.emplace(&highlighter);
            for (int i = 0; i < 400; ++i)
                highlighter.setColor(i * 8, 3, Qt::red);
        }
        QTEST(highlighter.paints, "paints");
        QCOMPARE(highlighter.ranges().size(), 400);
        QCOMPARE(highlighter.colorAt(8 * 399 + 1), QColor(Qt::red));
    }

    void hiliteErrorsWithoutDictionaryChangesNothing()
    {
        DiruzEreziruEF *f = field("teh cat");
        markErrors({f, f});
        QVERIFY(f->highlighter()->ranges().isEmpty());
        QCOMPARE(check().DiruzEreziru_fieldsToCheck.size(), 2);
    }

    void fieldGoneFromListIsPassedOver()
    {
        DiruzEreziruEF *gone = field("teh");
        check().DiruzEreziru_fieldsToCheck.append(gone);
        m_fields.removeAll(gone);
        delete gone;
        openDictionary();
        DiruzEreziruEF *f = field("teh");
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{"0+3"});
    }

    // ---- Inline check while typing ----

    void typingChecksAtSeparators_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("space after misspelled") << "teh " << QStringList{"0+3"};
        QTest::newRow("space after correct") << "the " << QStringList{};
        QTest::newRow("comma") << "teh," << QStringList{"0+3"};
        QTest::newRow("full stop") << "teh." << QStringList{"0+3"};
        QTest::newRow("digit") << "teh1" << QStringList{"0+4"}; // digits belong to words
        QTest::newRow("closing parenthesis") << "(teh)" << QStringList{"1+3"};
        QTest::newRow("letter") << "teh" << QStringList{};
        QTest::newRow("apostrophe") << "teh'" << QStringList{};
        QTest::newRow("question mark") << "teh?" << QStringList{};
        QTest::newRow("single letter") << "x " << QStringList{};
        QTest::newRow("second word") << "the dgo " << QStringList{"4+3"};
    }
    void typingChecksAtSeparators()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, ranges);
        DiruzEreziruEF *f = typeIntoNewField(typed);
        QCOMPARE(f->toPlainText(), typed);
        QCOMPARE(marked(*f), ranges);
        QCOMPARE(f->selStart(), int(typed.size())); // the caret stays behind what was typed
    }

    void returnAndTabStartNoCheck()
    {
        openDictionary();
        DiruzEreziruEF *f = field(QString());
        f->setTabChangesFocus(false);
        QTest::keyClicks(f, "teh");
        QTest::keyClick(f, Qt::Key_Return);
        QTest::keyClicks(f, "dgo");
        QTest::keyClick(f, Qt::Key_Tab);
        QVERIFY(marked(*f).isEmpty());
    }

    void backspaceNeverMarks()
    {
        openDictionary();
        DiruzEreziruEF *f = field("dgo cat");
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{"0+3"});
        // The word at the caret before the Backspace, misspelled as it is, only loses its mark.
        f->setSelection(2, 0);
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->toPlainText(), QStringLiteral("do cat"));
        QVERIFY(marked(*f).isEmpty());
    }

    void arrowsMarkTheWordLeftAndUnmarkTheWordEntered()
    {
        openDictionary();
        DiruzEreziruEF *f = field(QString());
        f->setPlainText("teh dgo");
        f->setSelection(0, 0);
        QTest::keyClick(f, Qt::Key_Right);
        QVERIFY(marked(*f).isEmpty()); // still within teh
        f->setSelection(3, 0);
        QTest::keyClick(f, Qt::Key_Right); // past the space into dgo
        QCOMPARE(marked(*f), QStringList{"0+3"});
        // Entering the marked word takes its mark while it is worked on; dgo, left, is marked.
        QTest::keyClick(f, Qt::Key_Left);
        QCOMPARE(marked(*f), QStringList{"4+3"});
        // Moving within one word looks nothing up.
        QTest::keyClick(f, Qt::Key_Left);
        QCOMPARE(marked(*f), QStringList{"4+3"});
    }

    void textTypedIntoMarkedWordTakesNormalColour()
    {
        openDictionary();
        DiruzEreziruEF *f = field("teh cat");
        markErrors({f});
        QTextCursor c(f->document());
        c.setPosition(1);
        f->setTextCursor(c);
        QTest::keyClick(f, Qt::Key_X);
        QCOMPARE(f->toPlainText(), QStringLiteral("txeh cat"));
        QCOMPARE(f->colorAt(1), check().textColor());
    }

    void commandASelectsAllAndKeepsTheLastKey()
    {
        openDictionary();
        DiruzEreziruEF *f = field("teh cat");
        f->setSelection(2, 0);
        f->Event_KeyDown("q");
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->selStart(), 0);
        QCOMPARE(f->selLength(), 7);
        QCOMPARE(f->toPlainText(), QStringLiteral("teh cat"));
        QVERIFY(marked(*f).isEmpty());
    }

    // ---- Contextual menu ----

    void contextualMenuItems()
    {
        openDictionary();
        DiruzEreziruEF *f = field("the cta xqzjwvk a");
        DiruzEreziru::getSuggestions("cta");
        const QStringList suggestions = DiruzEreziru::DiruzEreziru_wordSuggestions;
        QVERIFY(suggestions.contains("cat"));
        QMenu misspelled;
        f->constructContextualMenuAt(&misspelled, 5);
        QCOMPARE(items(misspelled), suggestions + QStringList({"-", "Learn"}));
        QCOMPARE(check().thisWord, QStringLiteral("cta"));
        QMenu none;
        f->constructContextualMenuAt(&none, 10);
        QCOMPARE(items(none), (QStringList{"no suggestions", "-", "Learn"}));
        QMenu correct;
        f->constructContextualMenuAt(&correct, 1);
        QCOMPARE(items(correct), QStringList{"no spelling error"});
        QMenu single;
        f->constructContextualMenuAt(&single, 16);
        QCOMPARE(items(single), QStringList{"no spelling error"});
    }

    // Focus handlers may move the caret when the menu hands the focus back to
    // the field; the choice still acts on the word under the pointer.
    void menuChoiceActsOnTheWordUnderThePointer_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("learned");
        QTest::newRow("suggestion") << 5 << "cat"
                                    << "the cat wrnog sat"
                                    << "";
        QTest::newRow("learn") << 10 << "Learn"
                               << "the cta wrnog sat"
                               << "wrnog\n";
        QTest::newRow("no suggestions") << 10 << "no suggestions"
                                        << "the cta wrnog sat"
                                        << "";
    }
    void menuChoiceActsOnTheWordUnderThePointer()
    {
        QFETCH(int, pos);
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(QString, learned);
        openDictionary();
        DiruzEreziruEF *f = field("the cta wrnog sat");
        // Whatever a focus handler does: here it marks the field and leaves the caret at its end.
        struct MarkOnFocus : FocusReturns
        {
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::FocusIn) {
                    markErrors({static_cast<DiruzEreziruEF *>(o)});
                }
                return FocusReturns::eventFilter(o, e);
            }
        } markOnFocus;
        f->installEventFilter(&markOnFocus);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        f->setSelection(1, 0);
        const QStringList shown = chooseFromContextMenu(f, pos, choice);
        QVERIFY2(shown.contains(choice), qPrintable(shown.join('|')));
        f->removeEventFilter(&markOnFocus);
        QCOMPARE(f->toPlainText(), text);
        QCOMPARE(userDict(), learned);
        QCOMPARE(f->selStart(), 1);
        QCOMPARE(f->selLength(), 0);
        QVERIFY(markOnFocus.returns > 0); // the handler did run as the menu closed
    }

    // ---- Words longer than the search window ----

    void longWordsAreFoundWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("correct") << "a counterrevolutionaries " << QStringList{};
        QTest::newRow("misspelled") << "a counterrevolutionaryes " << QStringList{"2+22"};
        QTest::newRow("forty-five letters")
            << "the pneumonoultramicroscopicsilicovolcanoconiosis " << QStringList{};
    }
    void longWordsAreFoundWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, ranges);
        DiruzEreziruEF *f = typeIntoNewField(typed);
        QCOMPARE(marked(*f), ranges);
    }

    void suggestionReplacesALongWordWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("after");
        QTest::newRow("pointer at its start")
            << "a counterrevolutionaryes cat" << 3 << "counterrevolutionaries"
            << "a counterrevolutionaries cat";
        QTest::newRow("pointer in its middle") << "the pneumonoultramicroscopicsilicovolcanoconiosos sat"
                                               << 28 << "pneumonoultramicroscopicsilicovolcanoconiosis"
                                               << "the pneumonoultramicroscopicsilicovolcanoconiosis sat";
    }
    void suggestionReplacesALongWordWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(QString, choice);
        QFETCH(QString, after);
        openDictionary();
        DiruzEreziruEF *f = field(text);
        QMenu menu;
        f->constructContextualMenuAt(&menu, pos);
        QAction *a = item(menu, choice);
        QVERIFY2(a, qPrintable(items(menu).join('|')));
        f->Event_ContextualMenuAction(a);
        QCOMPARE(f->toPlainText(), after);
    }

    void contextualMenuWithoutDictionaryIsEmpty()
    {
        DiruzEreziruEF *f = field("cta");
        QMenu menu;
        f->constructContextualMenuAt(&menu, 1);
        QVERIFY(menu.actions().isEmpty());
    }

    void choosingSuggestionReplacesWordUnderPointer()
    {
        openDictionary();
        DiruzEreziruEF *f = field("teh cta sat");
        f->setSelection(11, 0);
        QMenu menu;
        f->constructContextualMenuAt(&menu, 6);
        QAction *cat = item(menu, "cat");
        QVERIFY(cat);
        f->Event_ContextualMenuAction(cat);
        QCOMPARE(f->toPlainText(), QStringLiteral("teh cat sat"));
        QCOMPARE(f->selStart(), 11);
        QCOMPARE(f->selLength(), 0);
        QVERIFY(!check().gDisableInlineChecking);
    }

    void choosingNoSuggestionsChangesNothing()
    {
        openDictionary();
        DiruzEreziruEF *f = field("ab xqzjwvk");
        f->setSelection(1, 0);
        QMenu menu;
        f->constructContextualMenuAt(&menu, 5);
        f->Event_ContextualMenuAction(item(menu, "no suggestions"));
        QCOMPARE(f->toPlainText(), QStringLiteral("ab xqzjwvk"));
        QCOMPARE(f->selStart(), 1);
    }

    void learnAppendsToUserDictionaryAndUnmarks()
    {
        openDictionary();
        writeFile(DiruzEreziru::DiruzEreziruUserDictLoc, "Older\n");
        DiruzEreziruEF *f = field("the Wrnog cat");
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{"4+5"});
        QMenu menu;
        f->constructContextualMenuAt(&menu, 6);
        f->Event_ContextualMenuAction(item(menu, "Learn"));
        QCOMPARE(userDict(), QStringLiteral("Older\nWrnog\n"));
        QVERIFY(marked(*f).isEmpty());
        QVERIFY(!DiruzEreziru::wordSpelledWrong("wrnog"));
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    void learnWithoutUserDictionaryTellsSo()
    {
        openDictionary();
        DiruzEreziru::DiruzEreziruUserDictLoc.clear();
        DiruzEreziruEF *f = field("wrnog");
        QMenu menu;
        f->constructContextualMenuAt(&menu, 2);
        f->Event_ContextualMenuAction(item(menu, "Learn"));
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The user dictionary could not be found. The word has not been learned."});
        QVERIFY(DiruzEreziru::wordSpelledWrong("wrnog"));
    }

    void suggestionReadingLearnIsReplacedNotLearned()
    {
        openDictionary();
        DiruzEreziruEF *f = field("lern");
        check().theField = f;
        check().menuWordStart = 0;
        check().menuWord = "lern";
        check().preCMselStart = 0;
        check().DiruzEreziru_CMreplace("Learn", false);
        QCOMPARE(f->toPlainText(), QStringLiteral("Learn"));
        QCOMPARE(userDict(), QString());
    }

    // ---- The interactive walk ----

    void walkStopsFromLastWordWithSkipAndReplace()
    {
        openDictionary();
        DiruzEreziruEF *f = field("teh cat sat on teh mat");
        startCheck({f});
        QVERIFY(wnd());
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("teh"));
        QCOMPARE(f->selStart(), 15);
        QCOMPARE(f->selLength(), 3);
        wnd()->setText(u"replacementEF", "the");
        QVERIFY(wnd()->isControlEnabled(u"replaceBtn"));
        wnd()->press(u"replaceBtn");
        QCOMPARE(f->toPlainText(), QStringLiteral("teh cat sat on the mat"));
        QCOMPARE(f->selStart(), 0);
        QCOMPARE(f->selLength(), 3);
        QVERIFY(!wnd()->isControlEnabled(u"replaceBtn"));
        wnd()->press(u"skipBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("spell check complete"));
        QCOMPARE(f->toPlainText(), QStringLiteral("teh cat sat on the mat"));
    }

    void replacementOfOtherLengthKeepsEarlierWords()
    {
        openDictionary();
        DiruzEreziruEF *f = field("dgo, cat;teh sat wrnog");
        startCheck({f});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("wrnog"));
        wnd()->setText(u"replacementEF", "a red dog");
        wnd()->press(u"replaceBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("teh"));
        wnd()->setText(u"replacementEF", "a");
        wnd()->press(u"replaceBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        QCOMPARE(f->selStart(), 0);
        wnd()->setText(u"replacementEF", "dog");
        wnd()->press(u"replaceBtn");
        QCOMPARE(f->toPlainText(), QStringLiteral("dog, cat;a sat a red dog"));
        QCOMPARE(wnd()->text(u"cancelBtn"), QStringLiteral("Done"));
    }

    void contextShowsTwentyCharactersAround()
    {
        openDictionary();
        DiruzEreziruEF *f = field("the cat, sat on a mat; wrnog the cat sat on a mat on a");
        startCheck({f});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("wrnog"));
        QCOMPARE(wnd()->text(u"contextFld"),
                 QStringLiteral("... cat  sat on a mat  wrnog the cat sat on a ma..."));
        wnd()->press(u"skipBtn");
    }

    // After Replace the context of the next word shows the replacement, of any length.
    void contextShowsTheReplacement_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("context");
        QTest::newRow("same length") << "wrong"
                                     << "...the cat sat teh mat wrong the...";
        QTest::newRow("longer") << "very wrong"
                                << "...the cat sat teh mat very wrong the...";
        QTest::newRow("shorter") << "no"
                                 << "...the cat sat teh mat no the...";
    }
    void contextShowsTheReplacement()
    {
        QFETCH(QString, replacement);
        QFETCH(QString, context);
        openDictionary();
        DiruzEreziruEF *f = field("the cat sat teh mat wrnog the");
        startCheck({f});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("wrnog"));
        QTest::keyClicks(wnd()->control(u"replacementEF"), replacement);
        QTest::mouseClick(wnd()->control(u"replaceBtn"), Qt::LeftButton);
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("teh"));
        QCOMPARE(wnd()->text(u"contextFld"), context);
        QCOMPARE(f->selStart(), 12);
        QCOMPARE(f->selLength(), 3);
    }

    void ignorePassesEveryCaseForTheRun()
    {
        openDictionary();
        DiruzEreziruEF *a = field("colr the Colr");
        DiruzEreziruEF *b = field("COLR dgo");
        startCheck({a, b});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("Colr"));
        wnd()->press(u"ignoreBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        wnd()->press(u"cancelBtn");
        QVERIFY(!wnd());
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        // A later check still passes over it.
        startCheck({a});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("spell check complete"));
    }

    void plusLearnsTheWordAndPassesItsOtherOccurrences()
    {
        openDictionary();
        DiruzEreziruEF *a = field("Zorb the zorb");
        DiruzEreziruEF *b = field("zorb dgo");
        startCheck({a, b});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("zorb"));
        wnd()->press(u"addBtn");
        QCOMPARE(userDict(), QStringLiteral("zorb\n"));
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        QCOMPARE(a->toPlainText(), QStringLiteral("Zorb the zorb"));
    }

    void plusWithoutUserDictionaryPassesUnlearned()
    {
        openDictionary();
        DiruzEreziru::DiruzEreziruUserDictLoc.clear();
        DiruzEreziruEF *a = field("zorb zorb");
        startCheck({a});
        wnd()->press(u"addBtn");
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The user dictionary could not be found. The word has not been learned."});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("zorb"));
        QCOMPARE(a->selStart(), 0);
    }

    // "+" on a user dictionary that refuses the word: a plain notice, the file as
    // it was, and the word still unknown, so its other occurrence stops too.
    void plusThatCannotBeStoredLearnsNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no room left") << "room 0" << Check::kUserDictUnwritten;
        QTest::newRow("room for part of the word") << "room 2" << Check::kUserDictUnwritten;
        QTest::newRow("folder is a file") << "folder is a file" << Check::kUserDictUnopened;
    }
    void plusThatCannotBeStoredLearnsNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        openDictionary();
        const QString userDictFile = DiruzEreziru::DiruzEreziruUserDictLoc;
        writeFile(userDictFile, "Older\n");
        if (refusal == "folder is a file")
            DiruzEreziru::DiruzEreziruUserDictLoc += "/user dict";
        DiruzEreziruEF *a = field("zorb the zorb");
        startCheck({a});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("zorb"));
        QCOMPARE(a->selStart(), 9);
        {
            // The file may grow no further than room bytes, as on a full disk.
            const qint64 room = refusal.startsWith("room") ? refusal.section(' ', 1).toLongLong() : -1;
            FileSizeLimit limit(room < 0 ? -1 : 6 + room);
            QTest::mouseClick(wnd()->control(u"addBtn"), Qt::LeftButton);
        }
        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        QCOMPARE(readFile(userDictFile), QByteArray("Older\n"));
        QVERIFY(DiruzEreziru::wordSpelledWrong("zorb"));
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("zorb"));
        QCOMPARE(a->selStart(), 0);
    }

    void emptyAndPunctuationFieldsArePassed()
    {
        openDictionary();
        DiruzEreziruEF *a = field(QString());
        DiruzEreziruEF *b = field(" ,;.. ");
        DiruzEreziruEF *c = field("the, ,dgo");
        startCheck({a, b, c});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        QCOMPARE(c->selStart(), 6);
    }

    // One pass over the fields of several windows walks them in the order they
    // were handed over, also when a window waiting its turn was deleted meanwhile,
    // and Done ends the pass.
    void onePassWalksTheWindowsInOrder_data()
    {
        QTest::addColumn<QStringList>("texts"); // the field of one window each
        QTest::addColumn<int>("deleted");       // deleted once the first word shows; -1: none
        QTest::addColumn<QStringList>("walk");  // "window word", as the dialog shows them
        QTest::newRow("two windows") << QStringList{"teh cat", "the dgo"} << -1
                                     << QStringList{"0 teh", "1 dgo"};
        QTest::newRow("middle window deleted")
            << QStringList{"teh", "dgo", "wrnog"} << 1 << QStringList{"0 teh", "2 wrnog"};
        QTest::newRow("last window deleted") << QStringList{"teh", "dgo"} << 1 << QStringList{"0 teh"};
    }
    void onePassWalksTheWindowsInOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, deleted);
        QFETCH(QStringList, walk);
        openDictionary();
        QList<QPointer<DiruzEreziruEF>> windows;
        for (const QString &text : texts) {
            windows.append(field(text));
            windows.last()->show();
            check().DiruzEreziru_fieldsToCheck.append(windows.last().data());
        }
        startCheck();
        DiruzEreziruInterfaceWnd *w = wnd();
        QVERIFY(w && w->isVisible());
        if (deleted >= 0) {
            m_fields.removeAll(windows[deleted]);
            delete windows[deleted];
        }
        for (const QString &step : walk) {
            const QString word = step.section(' ', 1);
            QCOMPARE(w->text(u"theWordEF"), word);
            QCOMPARE(windows[step.section(' ', 0, 0).toInt()]->selText(), word);
            QTest::mouseClick(w->control(u"skipBtn"), Qt::LeftButton);
        }
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("spell check complete"));
        QTest::mouseClick(w->control(u"cancelBtn"), Qt::LeftButton);
        QVERIFY(!wnd());
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        for (qsizetype i = 0; i < texts.size(); ++i)
            QCOMPARE(windows[i] ? windows[i]->toPlainText() : texts[i], texts[i]);
    }

    // ---- The dialog ----

    void emptyListOpensComplete()
    {
        openDictionary();
        startCheck();
        DiruzEreziruInterfaceWnd *w = wnd();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("spell check complete"));
        QCOMPARE(w->ctl<ListBox>(u"suggestionsLst")->rowCount(), 0);
        QCOMPARE(w->text(u"cancelBtn"), QStringLiteral("Done"));
        QCOMPARE(w->defaultButton(), QStringLiteral("cancelBtn"));
        QVERIFY(w->isControlEnabled(u"cancelBtn"));
        QVERIFY(!w->isControlEnabled(u"addBtn"));
        QVERIFY(!w->isControlEnabled(u"skipBtn"));
        QVERIFY(!w->isControlEnabled(u"replaceBtn"));
        QVERIFY(!w->ownVisible(u"activityWheel"));
        // Typing a replacement enables Replace, which then has nothing to work on.
        w->setText(u"replacementEF", "x");
        QVERIFY(w->isControlEnabled(u"replaceBtn"));
        w->press(u"replaceBtn");
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("spell check complete"));
    }

    void wordShownState()
    {
        openDictionary();
        DiruzEreziruEF *f = field("the xqzjwvk");
        startCheck({f});
        DiruzEreziruInterfaceWnd *w = wnd();
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("xqzjwvk"));
        QCOMPARE(testing::listRows(*w, u"suggestionsLst"), QStringList{"no suggestions"});
        QVERIFY(w->isControlEnabled(u"cancelBtn"));
        QVERIFY(w->isControlEnabled(u"skipBtn"));
        QVERIFY(w->isControlEnabled(u"ignoreBtn"));
        QVERIFY(w->isControlEnabled(u"addBtn"));
        QVERIFY(!w->isControlEnabled(u"replaceBtn"));
        QCOMPARE(w->text(u"cancelBtn"), QStringLiteral("Cancel"));
        // Choosing "no suggestions" leaves nothing to replace with.
        w->ctl<ListBox>(u"suggestionsLst")->setListIndex(0);
        QCOMPARE(w->text(u"replacementEF"), QString());
        QVERIFY(!w->isControlEnabled(u"replaceBtn"));
        QVERIFY(w->timer(u"dblClickTmr")->isArmed());
        QVERIFY(!w->suggestionsLst_CellClick(0, 0, 1, 1));
        QCOMPARE(f->toPlainText(), QStringLiteral("the xqzjwvk"));
    }

    // Return presses the default button: Replace while a word is shown, Done at the end.
    void returnPressesReplaceThenDone()
    {
        openDictionary();
        DiruzEreziruEF *f = field("the xqzjwvk");
        startCheck({f});
        DiruzEreziruInterfaceWnd *w = wnd();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->defaultButton(), QStringLiteral("replaceBtn"));
        auto *edit = w->ctl<QLineEdit>(u"replacementEF");
        edit->setFocus();
        QTest::keyClicks(edit, "cat");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(f->toPlainText(), QStringLiteral("the cat"));
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("spell check complete"));
        QCOMPARE(w->defaultButton(), QStringLiteral("cancelBtn"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!wnd());
    }

    void choosingSuggestionFillsReplacementAndDoubleClickReplaces()
    {
        openDictionary();
        DiruzEreziruEF *f = field("cta dgo");
        startCheck({f});
        DiruzEreziruInterfaceWnd *w = wnd();
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("dgo"));
        auto *list = w->ctl<ListBox>(u"suggestionsLst");
        const int row = testing::listRows(*w, u"suggestionsLst").indexOf("dog");
        QVERIFY(row >= 0);
        // A click while the timer is off only selects.
        QVERIFY(!w->timer(u"dblClickTmr")->isArmed());
        w->suggestionsLst_CellClick(row, 0, 1, 1);
        list->setListIndex(row);
        QCOMPARE(w->text(u"replacementEF"), QStringLiteral("dog"));
        QCOMPARE(w->ctl<QLineEdit>(u"replacementEF")->cursorPosition(), 0);
        QVERIFY(w->isControlEnabled(u"replaceBtn"));
        w->ctl<QLineEdit>(u"replacementEF")->clear();
        QVERIFY(!w->isControlEnabled(u"replaceBtn"));
        list->setListIndex(-1);
        list->setListIndex(row);
        w->suggestionsLst_CellClick(row, 0, 1, 1); // the second click within 200 ms
        QCOMPARE(f->toPlainText(), QStringLiteral("cta dog"));
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("cta"));
        QCOMPARE(w->text(u"replacementEF"), QString());
    }

    void disclosureTriangleSwitchesBetweenTwoLayouts()
    {
        openDictionary();
        startCheck();
        DiruzEreziruInterfaceWnd *w = wnd();
        QCOMPARE(w->content()->height(), 365);
        auto *triangle = w->ctl<QPushButton>(u"DisclosureTriangle1");
        for (int round = 0; round < 2; ++round) {
            triangle->click();
            QCOMPARE(w->content()->height(), 320);
            QVERIFY(!w->ownVisible(u"contextFld"));
            QCOMPARE(w->control(u"suggestionsLst")->y(), 66);
            QCOMPARE(w->control(u"suggestionFld")->y(), 66);
            QCOMPARE(w->control(u"replaceFld")->y(), 240);
            QCOMPARE(w->control(u"replacementEF")->y(), 238);
            QCOMPARE(w->control(u"cancelBtn")->y(), 280);
            QCOMPARE(w->control(u"addBtn")->y(), 12);
            triangle->click();
            QCOMPARE(w->content()->height(), 365);
            QVERIFY(w->ownVisible(u"contextFld"));
            QCOMPARE(w->control(u"suggestionsLst")->y(), 111);
            QCOMPARE(w->control(u"replaceBtn")->y(), 325);
        }
    }

    // Wherever it was left, the dialog opens centred on the screen at each
    // start of the program: a start opens the dictionary, and the check is made
    // for the run (reset() puts it back to that).
    void dialogOpensCentredAfterEachStart()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QPoint centred(qRound(screen->geometry().width() / 2.0 - 183),
                             qRound(screen->geometry().height() / 2.0 - 193));
        openDictionary();
        for (int start = 0; start < 2; ++start) {
            if (start > 0) {
                check().reset();
                DiruzEreziru::DiruzEreziru_initialize(baseDictPath(m_dir->path()), m_dir->path());
            }
            startCheck();
            QVERIFY(wnd());
            QCOMPARE(wnd()->pos(), centred);
            wnd()->move(centred + QPoint(40, 30));
            wnd()->press(u"cancelBtn");
            QVERIFY(testing::settle());
        }
    }

    void positionIsKeptForTheNextDialog()
    {
        openDictionary();
        startCheck();
        wnd()->move(123, 145);
        wnd()->press(u"cancelBtn");
        QCOMPARE(check().dialogPlace(), std::optional<QPoint>(QPoint(123, 145)));
        QVERIFY(testing::settle());
        startCheck();
        QCOMPARE(wnd()->pos(), QPoint(123, 145));
    }

    void notOpenedDictionaryRoad()
    {
        DiruzEreziruEF *f = field("teh cat");
        startCheck({f, f});
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The spelling database could not be found."});
        QVERIFY(!wnd());
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        QCOMPARE(f->toPlainText(), QStringLiteral("teh cat"));
        QCOMPARE(f->selLength(), 0);
    }

    // ---- The study window's launch ----

    void studyWindowHandsItsFieldsOver()
    {
        testing::ProgramFixture program;
        openProgramWithDictionary(program);
        form<frmContents>().setText(u"txtK", form<frmContents>().text(u"txtK"));
        frmMain &w = form<frmMain>();
        const QStringList names{"txtQuestion", "txtA", "txtB", "txtC", "txtD", "txtNotes"};
        for (const QString &name : names)
            QVERIFY2(w.ctl<DiruzEreziruEF>(name), qPrintable(name));
        w.setText(u"txtQuestion", "teh cat dgo");
        w.setText(u"txtA", "the");
        w.setText(u"txtB", "the");
        w.setText(u"txtC", "the");
        w.setText(u"txtD", "the");
        w.setText(u"txtNotes", "wrnog");
        // A focus marks that one field, locked or not, and leaves the caret at its end.
        w.run("txtQuestion_GotFocus");
        auto *question = w.ctl<DiruzEreziruEF>(u"txtQuestion");
        QCOMPARE(marked(*question), (QStringList{"0+3", "8+3"}));
        QCOMPARE(question->selStart(), 11);
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        // "Spell" walks the six fields: the question's last misspelled word first, the notes last.
        w.press(u"cmdSpell");
        QVERIFY(wnd());
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        QCOMPARE(check().DiruzEreziru_fieldsToCheck.size(), 6);
        wnd()->press(u"skipBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("teh"));
        wnd()->press(u"skipBtn");
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("wrnog"));
        wnd()->press(u"cancelBtn");
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        // The menu item does the same.
        w.menuItem(u"SpellCheck")->trigger();
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        wnd()->press(u"cancelBtn");
        program.end();
    }

    // The study window shown with a dictionary, its chapter "Ohm's Law".
    frmMain &openStudyWindow(testing::ProgramFixture &program)
    {
        openProgramWithDictionary(program);
        return testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
    }

    void contextMenuInStudyWindowFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("learned");
        for (const char *name : {"txtQuestion", "txtA", "txtB", "txtC", "txtD", "txtNotes"}) {
            QTest::addRow("%s suggestion", name) << name << 5 << "cat"
                                                 << "the cat wrnog sat"
                                                 << "";
            QTest::addRow("%s learn", name) << name << 10 << "Learn"
                                            << "the cta wrnog sat"
                                            << "wrnog\n";
        }
    }
    void contextMenuInStudyWindowFields()
    {
        QFETCH(QString, name);
        QFETCH(int, pos);
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(QString, learned);
        testing::ProgramFixture program;
        frmMain &w = openStudyWindow(program);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (name == QLatin1String("txtNotes"))
            w.press(u"cmdNotes");
        auto *f = w.ctl<DiruzEreziruEF>(name);
        w.setText(name, QStringLiteral("the cta wrnog sat"));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        f->setSelection(1, 0);
        FocusReturns focusBack;
        f->installEventFilter(&focusBack);
        const QStringList shown = chooseFromContextMenu(f, pos, choice);
        QVERIFY2(shown.contains(choice), qPrintable(shown.join('|')));
        QCOMPARE(f->toPlainText(), text);
        QCOMPARE(userDict(), learned);
        QCOMPARE(f->selStart(), 1);
        QVERIFY(focusBack.returns > 0);
        program.end();
    }

    // Ctrl+A selects the whole text and changes none: the window hears the key,
    // and nothing waits for Update.
    void commandAInStudyWindowFieldSelectsAndMakesNoEdit_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"txtQuestion", "txtA", "txtB", "txtC", "txtD", "txtNotes"})
            QTest::newRow(name) << name;
    }
    void commandAInStudyWindowFieldSelectsAndMakesNoEdit()
    {
        QFETCH(QString, name);
        testing::ProgramFixture program;
        frmMain &w = openStudyWindow(program);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdNotes");
        auto *f = w.ctl<DiruzEreziruEF>(name);
        w.setText(name, QStringLiteral("the cat"));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        QTest::keyClick(f, Qt::Key_Shift); // a modifier alone is no key
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->selLength(), 7);
        QCOMPARE(f->toPlainText(), QStringLiteral("the cat"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QVERIFY(w.ownVisible(u"cmdNext"));
        QVERIFY(w.isControlEnabled(u"cmdExit"));
        // Typing over the selection is an edit.
        QTest::keyClicks(f, QStringLiteral("a dog"));
        QVERIFY(w.ownVisible(u"cmdSave2"));
        QVERIFY(!w.ownVisible(u"cmdNext"));
        QVERIFY(!w.isControlEnabled(u"cmdExit"));
        program.end();
    }

    // One key in a long text costs the work of its own paragraph, however many
    // words are marked in the others, and the next marking looks up its word
    // alone; a marking that finds nothing changed looks up and paints nothing.
    void oneKeyMarksOnlyWhatChanged()
    {
        openDictionary();
        const QString paragraph = QStringList(1000, QStringLiteral("teh")).join(QLatin1Char(' '));
        DiruzEreziruEF *f = field(QStringList(3, paragraph).join(QLatin1Char('\n')));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        markErrors({f});
        SpellHighlighter *h = f->highlighter();
        QCOMPARE(marked(*f).size(), 3000);
        QCOMPARE(h->work.wordsLookedUp, quint64(3000));

        const SpellHighlighter::Work before = h->work;
        markErrors({f});
        f->viewport()->repaint();
        QCOMPARE(h->work.wordsLookedUp, before.wordsLookedUp);
        QCOMPARE(h->work.blocksPainted, before.blocksPainted);
        QCOMPARE(h->work.rangesVisited, before.rangesVisited);

        // After the 500th word of the middle paragraph.
        const int middle = int(paragraph.size()) + 1 + 500 * 4 + 3;
        qsizetype rangesOfMiddle = 0;
        for (const SpellHighlighter::Range &r : h->ranges())
            if (r.start >= paragraph.size() + 1 && r.start < 2 * (paragraph.size() + 1))
                ++rangesOfMiddle;
        QVERIFY(rangesOfMiddle >= 1999);
        f->setSelection(middle, 0);
        const SpellHighlighter::Work beforeKey = h->work;
        QTest::keyClick(f, Qt::Key_X);
        QCOMPARE(f->toPlainText().mid(middle - 3, 5), QStringLiteral("tehx "));
        QVERIFY2(h->work.blocksPainted - beforeKey.blocksPainted <= 2,
                 qPrintable(QString::number(h->work.blocksPainted - beforeKey.blocksPainted)));
        QVERIFY2(h->work.rangesVisited - beforeKey.rangesVisited <= quint64(rangesOfMiddle + 10),
                 qPrintable(QString::number(h->work.rangesVisited - beforeKey.rangesVisited)));
        QCOMPARE(h->work.wordsLookedUp, beforeKey.wordsLookedUp);

        markErrors({f});
        QVERIFY2(h->work.wordsLookedUp - beforeKey.wordsLookedUp <= 2,
                 qPrintable(QString::number(h->work.wordsLookedUp - beforeKey.wordsLookedUp)));
        QCOMPARE(marked(*f).size(), 3000);
        QVERIFY(marked(*f).contains(QStringLiteral("%1+4").arg(middle - 3)));
        // A word learned since is looked at again everywhere.
        QVERIFY(Check::learn(QStringLiteral("teh")));
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{QStringLiteral("%1+4").arg(middle - 3)});
    }

    void focusWithoutDictionaryKeepsTheList()
    {
        testing::ProgramFixture::installPictures();
        testing::ProgramFixture program;
        m_doubles = program.begin();
        program.makeProgramFolder(bankgen::sampleBank());
        frmMain &w = form<frmMain>();
        w.run("txtQuestion_GotFocus");
        w.run("txtQuestion_GotFocus");
        QCOMPARE(check().DiruzEreziru_fieldsToCheck.size(), 2);
        w.press(u"cmdSpell");
        QCOMPARE(m_doubles.dialogs->notices.last(),
                 QStringLiteral("The spelling database could not be found."));
        QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
        program.end();
    }
};

STUDIARY_TEST_MAIN(TestSpellerUi)
#include "test_speller_ui.moc"
