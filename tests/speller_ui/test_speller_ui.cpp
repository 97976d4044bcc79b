#include "fixture.h"
#include "support/settle.h"

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/handler_gate.h"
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

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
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

// Hands fields to the check and colours their misspelled words, as a field's
// focus does, and lets the marking of a long text finish.
void markErrors(std::initializer_list<DiruzEreziruEF *> fields)
{
    for (DiruzEreziruEF *f : fields)
        check().DiruzEreziru_fieldsToCheck.append(f);
    check().DiruzEreziru_hiliteErrors();
    for (DiruzEreziruEF *f : fields)
        QTRY_VERIFY(!f->highlighter()->markingPending());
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

    // The marks are drawn over their own words: where the unmarked field shows
    // ink the marked one shows the highlight colour, its background stays
    // background, and everything else is drawn as in the unmarked field. Words
    // on a later line and on a line the text wraps to are met too.
    void marksAreDrawnOverTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");
        QTest::addColumn<QColor>("colour"); // the field's text colour, the student's
        QTest::newRow("first line") << "teh cat sat" << 0 << QColor(Qt::black);
        QTest::newRow("second paragraph") << "the cat\nsat teh" << 12 << QColor(Qt::black);
        QTest::newRow("wrapped line")
            << QString(QStringLiteral("the cat ")).repeated(12) + QStringLiteral("teh cat") << 96
            << QColor(Qt::black);
        QTest::newRow("between quotes") << "\"teh\" (cat)" << 1 << QColor(Qt::black);
        // Plain words keep the student's colour: nothing is drawn over them.
        QTest::newRow("student's colour") << "the cat teh sat on the mat" << 8 << QColor(0, 0, 128);
    }
    void marksAreDrawnOverTheirWords()
    {
        QFETCH(QString, text);
        QFETCH(int, word);
        QFETCH(QColor, colour);
        openDictionary();
        DiruzEreziruEF *f = field(text);
        DiruzEreziruEF *plain = field(text);
        for (DiruzEreziruEF *each : {f, plain}) {
            QPalette palette = each->palette();
            palette.setColor(QPalette::Text, colour);
            each->setPalette(palette);
        }
        QTRY_COMPARE(marked(*plain), QStringList{QStringLiteral("%1+3").arg(word)}); // shown afresh
        plain->highlighter()->setColor(0, text.size(), check().plainColor());
        markErrors({f});
        f->highlighter()->work.rangesDrawn = 0;
        QCOMPARE(marked(*f), QStringList{QStringLiteral("%1+3").arg(word)});
        plain->setSelection(int(text.size()), 0);
        const QImage markedImage = f->viewport()->grab().toImage();
        const QImage plainImage = plain->viewport()->grab().toImage();
        QCOMPARE(markedImage.size(), plainImage.size());

        QTextCursor c(f->document());
        c.setPosition(word);
        const QRect first = f->cursorRect(c);
        c.setPosition(word + 3);
        const QRect last = f->cursorRect(c);
        QCOMPARE(first.top(), last.top()); // the word lies on one line
        const QRect place(QPoint(first.left(), first.top()), QPoint(last.left(), first.bottom()));
        QVERIFY(f->viewport()->rect().contains(place));
        const QColor background = f->palette().color(QPalette::Base);
        int red = 0;
        for (int y = 0; y < plainImage.height(); ++y) {
            for (int x = 0; x < plainImage.width(); ++x) {
                const QColor m = markedImage.pixelColor(x, y);
                const QColor p = plainImage.pixelColor(x, y);
                const QPoint at(x, y);
                if (place.adjusted(1, 1, -1, -1).contains(at)) {
                    if (p == background)
                        QVERIFY2(m == background, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                    else if (qGray(p.rgb()) < 100) {
                        QVERIFY2(
                            m.red() > 2 * m.green() + 40 && m.red() > 2 * m.blue() + 40,
                            qPrintable(QStringLiteral("not red at %1,%2: %3").arg(x).arg(y).arg(m.name())));
                        ++red;
                    }
                } else if (!place.adjusted(-2, 0, 2, 0).contains(at)) {
                    QVERIFY2(m == p, qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
                }
            }
        }
        QVERIFY(red >= 10);
        QCOMPARE(f->highlighter()->work.rangesDrawn, quint64(1)); // the marked word alone
    }

    // A mark shows in every text colour the student can choose, the mark's own and
    // those like it included: the marked word looks clearly other than unmarked.
    void marksShowInEveryTextColour_data()
    {
        QTest::addColumn<QColor>("colour");
        for (const QColor &c :
             {QColor(Qt::black), QColor(0, 0, 128), QColor(128, 0, 0), QColor(Qt::red), QColor(200, 0, 0),
              QColor(255, 60, 60), QColor(220, 20, 60), QColor(255, 69, 0), QColor(255, 0, 255),
              QColor(255, 165, 0), QColor(0, 128, 0)})
            QTest::newRow(qPrintable(c.name())) << c;
    }
    void marksShowInEveryTextColour()
    {
        QFETCH(QColor, colour);
        openDictionary();
        const QString text = QStringLiteral("the cat teh sat");
        DiruzEreziruEF *f = field(text);
        DiruzEreziruEF *plain = field(text);
        for (DiruzEreziruEF *each : {f, plain}) {
            QPalette palette = each->palette();
            palette.setColor(QPalette::Text, colour);
            each->setPalette(palette);
        }
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{"8+3"});
        QTRY_VERIFY(!plain->highlighter()->ranges().isEmpty()); // shown afresh
        plain->highlighter()->setColor(0, text.size(), check().plainColor());
        plain->setSelection(f->selStart(), 0);
        const QImage markedImage = f->viewport()->grab().toImage();
        const QImage plainImage = plain->viewport()->grab().toImage();

        // Pixels of the word's line that differ as much as two colours told apart at a glance.
        auto apart = [](const QColor &a, const QColor &b) {
            const int mean = (a.red() + b.red()) / 2;
            const int r = a.red() - b.red();
            const int g = a.green() - b.green();
            const int bl = a.blue() - b.blue();
            return (((512 + mean) * r * r) >> 8) + 4 * g * g + (((767 - mean) * bl * bl) >> 8) >= 150 * 150;
        };
        QTextCursor c(f->document());
        c.setPosition(8);
        const QRect first = f->cursorRect(c);
        c.setPosition(11);
        const QRect last = f->cursorRect(c);
        int differ = 0;
        for (int y = first.top(); y <= first.bottom() + 2; ++y)
            for (int x = first.left(); x <= last.left(); ++x)
                differ += apart(markedImage.pixelColor(x, y), plainImage.pixelColor(x, y)) ? 1 : 0;
        QVERIFY2(differ >= 10, qPrintable(QString::number(differ)));
    }

    // The text the highlighter keeps reads as the text after any run of edits,
    // before, after and across the place edited last, and moves only what lies
    // between two places edited one after the other.
    void gapTextReadsAsTheText_data()
    {
        QTest::addColumn<QString>("edits"); // "position removed added;..."
        QTest::addColumn<int>("lastMoves"); // characters the last edit moves, at most
        QTest::newRow("typing on at one place") << "5 0 a;6 0 b;7 0 c;8 0 d" << 0;
        QTest::newRow("typing at the start") << "0 0 x;1 0 y" << 0;
        QTest::newRow("backspace") << "9 1 ;8 1 ;7 1 " << 1;
        QTest::newRow("another place before") << "20 0 x;3 0 y" << 18;
        QTest::newRow("another place after") << "3 0 y;20 0 x" << 16;
        QTest::newRow("removal across the gap") << "10 0 abc;8 6 Z" << 5;
        QTest::newRow("replace at the end") << "30 2 tail" << 2;
        QTest::newRow("grows past its room")
            << "4 0 " + QString(QLatin1Char('w')).repeated(500) + ";500 0 q" << 4;
        QTest::newRow("everything replaced") << "0 32 fresh" << 32;
    }
    void gapTextReadsAsTheText()
    {
        QFETCH(QString, edits);
        QFETCH(int, lastMoves);
        const QString start = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"); // 32 characters
        GapText gap;
        gap.replace(0, 0, start);
        QString expected = start;
        qsizetype moved = 0;
        for (const QString &edit : edits.split(QLatin1Char(';'))) {
            const QStringList parts = edit.split(QLatin1Char(' '));
            const qsizetype at = parts[0].toInt();
            const qsizetype removed = parts[1].toInt();
            expected.replace(at, removed, parts[2]);
            moved = gap.replace(at, removed, parts[2]);
            QCOMPARE(gap.size(), expected.size());
            QCOMPARE(gap.toString(), expected);
            for (qsizetype from : {qsizetype(0), at, expected.size() / 2})
                QCOMPARE(gap.mid(from, from + 7), expected.mid(from, 7));
            if (at < expected.size())
                QCOMPARE(gap.at(at), expected.at(at));
            QVERIFY(gap.equals(expected));
            QVERIFY(!gap.equals(expected + QLatin1Char('.')));
            QString other = expected;
            other[other.size() - 1] = QLatin1Char('#');
            QVERIFY(!gap.equals(other));
        }
        QVERIFY2(moved <= lastMoves, qPrintable(QString::number(moved)));
    }

    // Colouring many words of a long text in one batch asks for one repaint, not
    // one per word.
    void colouringInABatchAsksOneRepaint_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<quint64>("repaints");
        QTest::newRow("one by one") << false << quint64(400);
        QTest::newRow("batch") << true << quint64(1);
    }
    void colouringInABatchAsksOneRepaint()
    {
        QFETCH(bool, batch);
        QTextDocument document(QString(QStringLiteral("teh cat ")).repeated(400));
        SpellHighlighter highlighter(&document);
        {
            std::optional<SpellHighlighter::Batch> hold;
            if (batch)
                hold.emplace(&highlighter);
            for (int i = 0; i < 400; ++i)
                highlighter.setColor(i * 8, 3, Qt::red);
        }
        QTEST(highlighter.work.repaintsAsked, "repaints");
        QCOMPARE(highlighter.ranges().size(), 400);
        QCOMPARE(highlighter.colorAt(8 * 399 + 1), QColor(Qt::red));
        QVERIFY(!highlighter.colorAt(8 * 399 + 3).isValid());
    }

    // The colours follow the text as it changes, also where the document tells a
    // change that is none, across paragraphs and through undo: text removed takes
    // its part of a range along, text inserted inside a range widens it, text
    // inserted at either end stays outside.
    void coloursFollowTheText_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ranges");
        // Before every edit: "ab cd\nef gh" with 3+2 and 9+2 red.
        QTest::newRow("insert before") << "insert 0 XY"
                                       << "XYab cd\nef gh" << QStringList{"5+2", "11+2"};
        QTest::newRow("insert at a start") << "insert 3 X"
                                           << "ab Xcd\nef gh" << QStringList{"4+2", "10+2"};
        QTest::newRow("insert at an end") << "insert 5 X"
                                          << "ab cdX\nef gh" << QStringList{"3+2", "10+2"};
        QTest::newRow("insert inside") << "insert 4 X"
                                       << "ab cXd\nef gh" << QStringList{"3+3", "10+2"};
        QTest::newRow("remove across") << "remove 4 5"
                                       << "ab cgh" << QStringList{"3+3"};
        QTest::newRow("remove a range") << "remove 2 4"
                                        << "abef gh" << QStringList{"5+2"};
        QTest::newRow("replace the end of a range") << "replace 4 1 XY"
                                                    << "ab cXY\nef gh" << QStringList{"3+1", "10+2"};
        QTest::newRow("new paragraph") << "insert 4 \n"
                                       << "ab c\nd\nef gh" << QStringList{"3+3", "10+2"};
        QTest::newRow("join paragraphs") << "remove 5 1"
                                         << "ab cdef gh" << QStringList{"3+2", "8+2"};
        QTest::newRow("format only") << "bold 0 11"
                                     << "ab cd\nef gh" << QStringList{"3+2", "9+2"};
        QTest::newRow("undo an insertion") << "undo insert 4 XY"
                                           << "ab cd\nef gh" << QStringList{"3+2", "9+2"};
        QTest::newRow("undo a removal")
            << "undo remove 0 4"
            << "ab cd\nef gh" << QStringList{"4+1", "9+2"}; // what was removed stays plain
        QTest::newRow("other text set") << "set cd ab"
                                        << "cd ab" << QStringList{};
    }
    void coloursFollowTheText()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QTextDocument document(QStringLiteral("ab cd\nef gh"));
        SpellHighlighter highlighter(&document);
        highlighter.setColor(3, 2, Qt::red);
        highlighter.setColor(9, 2, Qt::red);
        QStringList words = edit.split(QLatin1Char(' '));
        const bool undo = words.first() == QLatin1String("undo");
        if (undo)
            words.removeFirst();
        QTextCursor c(&document);
        if (words[0] == QLatin1String("set")) {
            document.setPlainText(edit.mid(4));
        } else {
            c.setPosition(words[1].toInt());
            if (words[0] == QLatin1String("insert")) {
                c.insertText(words[2]);
            } else {
                c.setPosition(words[1].toInt() + words[2].toInt(), QTextCursor::KeepAnchor);
                if (words[0] == QLatin1String("remove")) {
                    c.removeSelectedText();
                } else if (words[0] == QLatin1String("replace")) {
                    c.insertText(words[3]);
                } else {
                    QTextCharFormat bold;
                    bold.setFontWeight(QFont::Bold);
                    c.mergeCharFormat(bold);
                }
            }
        }
        if (undo)
            document.undo();
        QCOMPARE(document.toPlainText(), text);
        QStringList ranges;
        for (const SpellHighlighter::Range &r : highlighter.ranges()) {
            QCOMPARE(r.color, QColor(Qt::red));
            ranges.append(QStringLiteral("%1+%2").arg(r.start).arg(r.length));
        }
        QTEST(ranges, "ranges");
    }

    // After the ways a field's text changes, typed, pasted, undone, redone or set,
    // marking again shows exactly what marking the text afresh shows, and draws it
    // alike, looking up only the words around the change.
    void marksAfterAChangeAreThoseOfAFreshField_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("lookups"); // at most, for marking again
        QTest::newRow("letter into a word") << "key" << 2;
        QTest::newRow("space splits a word") << "space" << 3;
        QTest::newRow("backspace joins words") << "backspace" << 2;
        QTest::newRow("undo") << "undo" << 3;
        QTest::newRow("redo") << "redo" << 3;
        QTest::newRow("paste in the middle") << "paste" << 7;
        QTest::newRow("return splits a line") << "return" << 3;
        QTest::newRow("set other text") << "set" << 6;
    }
    void marksAfterAChangeAreThoseOfAFreshField()
    {
        QFETCH(QString, change);
        QFETCH(int, lookups);
        openDictionary();
        const QString text = QStringLiteral("the dgo ran\nteh cat sat on teh mat\ncta red");
        DiruzEreziruEF *f = field(text);
        markErrors({f});
        QCOMPARE(marked(*f), (QStringList{"4+3", "12+3", "27+3", "35+3"}));
        const int middle = 19; // "cat|" in the second line
        f->setSelection(middle, 0);
        if (change == QLatin1String("key")) {
            QTest::keyClick(f, Qt::Key_X);
        } else if (change == QLatin1String("space")) {
            f->setSelection(middle - 1, 0);
            QTest::keyClick(f, Qt::Key_Space);
        } else if (change == QLatin1String("backspace")) {
            f->setSelection(middle + 1, 0);
            QTest::keyClick(f, Qt::Key_Backspace);
        } else if (change == QLatin1String("undo") || change == QLatin1String("redo")) {
            // A deletion and a letter are two steps of the history; the letter is undone.
            QTest::keyClick(f, Qt::Key_Delete);
            QTest::keyClick(f, Qt::Key_X);
            QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
            if (change == QLatin1String("redo"))
                QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (change == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral(" wrnog\nred teh "));
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        } else if (change == QLatin1String("return")) {
            QTest::keyClick(f, Qt::Key_Return);
        } else {
            f->setPlainText(QStringLiteral("teh dgo\n\nsat wrnog"));
        }
        QVERIFY(f->toPlainText() != text);
        const quint64 before = f->highlighter()->work.wordsLookedUp;
        markErrors({f});
        QVERIFY2(f->highlighter()->work.wordsLookedUp - before <= quint64(lookups),
                 qPrintable(QString::number(f->highlighter()->work.wordsLookedUp - before)));

        DiruzEreziruEF *fresh = field(f->toPlainText());
        markErrors({fresh});
        QCOMPARE(marked(*f), marked(*fresh));
        QVERIFY(!marked(*f).isEmpty());
        QCOMPARE(f->selStart(), fresh->selStart());
        QCOMPARE(f->viewport()->grab().toImage(), fresh->viewport()->grab().toImage());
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
        QTest::newRow("apostrophe") << "teh'" << QStringList{}; // the caret is still in the word
        // A key that is no separator but takes the caret out of the word ends it too.
        QTest::newRow("question mark") << "teh?" << QStringList{"0+3"};
        QTest::newRow("question mark ends the text")
            << "the colour on teh mat tset?" << QStringList{"14+3", "22+4"};
        QTest::newRow("at sign") << "teh@" << QStringList{}; // the splitter keeps it in the word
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

    // Return takes the caret out of the word; a tab, which the splitter keeps
    // inside a word, does not.
    void returnEndsTheWordTabDoesNot()
    {
        openDictionary();
        DiruzEreziruEF *f = field(QString());
        f->setTabChangesFocus(false);
        QTest::keyClicks(f, "teh");
        QVERIFY(marked(*f).isEmpty()); // typed and the caret in it
        QTest::keyClick(f, Qt::Key_Return);
        QCOMPARE(marked(*f), QStringList{"0+3"});
        QTest::keyClicks(f, "dgo");
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(f->toPlainText(), QStringLiteral("teh\ndgo\t"));
        QCOMPARE(marked(*f), QStringList{"0+3"});
    }

    // A text shown afresh has every misspelled word marked, the last one too,
    // with or without punctuation after it, also when it is the text the field
    // already had; the caret stays where the text put it.
    void textShownAfreshMarksEveryWord_data()
    {
        QTest::addColumn<QString>("typed"); // typed before, by keys
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("last word") << QString() << "the cat tset" << QStringList{"8+4"};
        QTest::newRow("question mark after it")
            << QString() << "the colour on teh mat tset?" << QStringList{"14+3", "22+4"};
        QTest::newRow("line break before it") << QString() << "teh\ncta" << QStringList{"0+3", "4+3"};
        QTest::newRow("one word") << QString() << "tset" << QStringList{"0+4"};
        QTest::newRow("shown again as typed") << "the cat tset"
                                              << "the cat tset" << QStringList{"8+4"};
        QTest::newRow("other text over marks") << "teh dgo "
                                               << "the dog cta" << QStringList{"8+3"};
        QTest::newRow("nothing wrong") << "teh "
                                       << "the cat" << QStringList{};
    }
    void textShownAfreshMarksEveryWord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DiruzEreziruEF *f = typeIntoNewField(typed);
        if (typed == shown)
            QVERIFY(!marked(*f).contains(QStringLiteral("8+4"))); // the caret was in it
        f->setPlainText(shown);
        QFETCH(QStringList, ranges);
        QTRY_COMPARE(marked(*f), ranges);
        QCOMPARE(f->selStart(), 0);
        QCOMPARE(f->toPlainText(), shown);
    }

    // A paste is text given at once: its words are marked as it lands, all but the
    // one the caret stands in, which is marked once the caret leaves it.
    void pastedWordsAreMarkedButTheCaretsWord_data()
    {
        QTest::addColumn<QString>("before"); // typed first, the caret at its end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("ranges");    // right after the paste
        QTest::addColumn<QStringList>("caretLeft"); // once the caret went home
        QTest::newRow("the caret in the last word")
            << "the "
            << "cta on teh mta" << QStringList{"4+3", "11+3"} << QStringList{"4+3", "11+3", "15+3"};
        QTest::newRow("a blank after the last word")
            << QString() << "teh dgo " << QStringList{"0+3", "4+3"} << QStringList{"0+3", "4+3"};
        QTest::newRow("a question mark after it") << "a "
                                                  << "tset?" << QStringList{"2+4"} << QStringList{"2+4"};
        QTest::newRow("into a word typed") << "the c"
                                           << "ta on teh" << QStringList{"4+3"} << QStringList{"4+3", "11+3"};
    }
    void pastedWordsAreMarkedButTheCaretsWord()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        DiruzEreziruEF *f = typeIntoNewField(before);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->toPlainText(), before + pasted);
        QFETCH(QStringList, ranges);
        QTRY_COMPARE(marked(*f), ranges);
        QTest::keyClick(f, Qt::Key_Home);
        QFETCH(QStringList, caretLeft);
        QTRY_COMPARE(marked(*f), caretLeft);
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

    // A word with a letter the dictionary's encoding lacks is one word on every road:
    // marked whole, offered and replaced whole, shown whole with its context; learning
    // it is refused with a notice that says why, and nothing is written.
    void wordWithALetterTheDictionaryLacks_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("text"); // the field's text afterwards
        QTest::newRow("marking") << "marking"
                                 << "the cař sat";
        QTest::newRow("menu Learn") << "menu Learn"
                                    << "the cař sat";
        QTest::newRow("menu suggestion") << "menu suggestion"
                                         << "the cat sat";
        QTest::newRow("dialog +") << "dialog +"
                                  << "the cař sat";
        QTest::newRow("dialog Replace") << "dialog Replace"
                                        << "the cat sat";
    }
    void wordWithALetterTheDictionaryLacks()
    {
        QFETCH(QString, road);
        QFETCH(QString, text);
        openDictionary();
        DiruzEreziruEF *f = field("the cař sat");
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{"4+3"});
        QStringList notices;
        if (road.startsWith("menu")) {
            const QStringList shown = chooseFromContextMenu(
                f, 5, road == "menu Learn" ? QStringLiteral("Learn") : QStringLiteral("cat"));
            QVERIFY2(shown.contains("cat") && shown.contains("Learn"), qPrintable(shown.join('/')));
            if (road == "menu Learn")
                notices = QStringList{Check::kUserDictUnheld.arg("cař", "ř")};
        } else if (road.startsWith("dialog")) {
            startCheck({f});
            QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("cař"));
            QCOMPARE(wnd()->text(u"contextFld"), QStringLiteral("...the cař sat..."));
            QCOMPARE(f->selText(), QStringLiteral("cař"));
            if (road == "dialog +") {
                QTest::mouseClick(wnd()->control(u"addBtn"), Qt::LeftButton);
                notices = QStringList{Check::kUserDictUnheld.arg("cař", "ř")};
            } else {
                wnd()->setText(u"replacementEF", "cat");
                QTest::mouseClick(wnd()->control(u"replaceBtn"), Qt::LeftButton);
            }
            // One word, one stop.
            QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("spell check complete"));
        }
        QCOMPARE(m_doubles.dialogs->notices, notices);
        QCOMPARE(f->toPlainText(), text);
        QCOMPARE(userDict(), QString());
        QVERIFY(DiruzEreziru::wordSpelledWrong("cař"));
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

    // A text set afresh under the dialog (the window showing what another program
    // stored): the word shown is acted on no more; the check starts again on the
    // fields as they now read, or ends when they show something else.
    void checkFollowsTextsSetUnderIt_data()
    {
        QTest::addColumn<QString>("newText");  // set into the first field while "dgo" is shown
        QTest::addColumn<bool>("sameSubject"); // what the host says the fields show
        QTest::addColumn<QString>("button");   // pressed afterwards, before anything else runs
        QTest::addColumn<QString>("notice");   // "" for none
        QTest::addColumn<QString>("shown");    // the dialog's word afterwards; "" when it closed
        QTest::addColumn<QString>("text");     // the first field's text at the end
        QTest::newRow("rewritten, Replace")
            << "mta on the cta" << true << "replaceBtn" << Check::kTextChanged << "cta"
            << "mta on the cta";
        QTest::newRow("rewritten, Skip")
            << "mta on the cta" << true << "skipBtn" << Check::kTextChanged << "cta"
            << "mta on the cta";
        QTest::newRow("rewritten, +") << "mta on the cta" << true << "addBtn" << Check::kTextChanged << "cta"
                                      << "mta on the cta";
        QTest::newRow("rewritten, nothing pressed")
            << "mta on the cta" << true << "" << Check::kTextChanged << "cta"
            << "mta on the cta";
        QTest::newRow("rewritten without an error") << "the mat" << true << "" << Check::kTextChanged << "cta"
                                                    << "the mat"; // the second field's
        QTest::newRow("another shown, Replace")
            << "mta on the cta" << false << "replaceBtn" << Check::kTextReplaced << ""
            << "mta on the cta";
        QTest::newRow("another shown, nothing pressed")
            << "mta on the cta" << false << "" << Check::kTextReplaced << ""
            << "mta on the cta";
        QTest::newRow("the same text again") << "the cat dgo" << false << "replaceBtn"
                                             << ""
                                             << "cta"
                                             << "the cat dog";
    }
    void checkFollowsTextsSetUnderIt()
    {
        QFETCH(QString, newText);
        QFETCH(bool, sameSubject);
        QFETCH(QString, button);
        QFETCH(QString, notice);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        openDictionary();
        DiruzEreziruEF *a = field("the cat dgo");
        DiruzEreziruEF *b = field("a cta");
        QString subject = QStringLiteral("question 1");
        check().subjectOfFields = [&subject] { return subject; };
        startCheck({a, b});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("dgo"));
        wnd()->setText(u"replacementEF", "dog");

        if (!sameSubject)
            subject = QStringLiteral("question 2");
        a->setPlainText(newText);
        if (!button.isEmpty())
            QTest::mouseClick(wnd()->control(button), Qt::LeftButton);
        QVERIFY(testing::settle());

        QCOMPARE(m_doubles.dialogs->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(a->toPlainText(), text);
        QCOMPARE(b->toPlainText(), QStringLiteral("a cta"));
        QVERIFY(DiruzEreziru::wordSpelledWrong("dgo")); // nothing was learned
        if (shown.isEmpty()) {
            // Ended: nothing is left to do but Done.
            QCOMPARE(wnd()->text(u"theWordEF"), Check::kSpellingEnded);
            for (const char16_t *button : {u"replaceBtn", u"addBtn", u"skipBtn", u"ignoreBtn"})
                QVERIFY(!wnd()->isControlEnabled(button));
            QCOMPARE(wnd()->defaultButton(), QStringLiteral("cancelBtn"));
            QVERIFY(check().DiruzEreziru_fieldsToCheck.isEmpty());
            QVERIFY(!check().subjectOfFields);
            QTest::mouseClick(wnd()->control(u"cancelBtn"), Qt::LeftButton);
            QVERIFY(!wnd());
            return;
        }
        QCOMPARE(wnd()->text(u"theWordEF"), shown);
        // Started again, the check walks the fields as they now read, from the first.
        if (notice.isEmpty())
            return;
        QCOMPARE(wnd()->text(u"replacementEF"), QString());
        QCOMPARE(wnd()->text(u"cancelBtn"), QStringLiteral("Cancel"));
        QVERIFY(wnd()->isControlEnabled(u"addBtn"));
        wnd()->setText(u"replacementEF", "cat");
        QTest::mouseClick(wnd()->control(u"replaceBtn"), Qt::LeftButton);
        QCOMPARE(a->toPlainText(), newText.replace("cta", "cat"));
    }

    // A check that ended started again by a text set under it leaves its end state.
    void finishedCheckStartsAgainOnANewText()
    {
        openDictionary();
        DiruzEreziruEF *a = field("the cat");
        startCheck({a});
        QCOMPARE(wnd()->text(u"theWordEF"), QStringLiteral("spell check complete"));
        a->setPlainText("the cta");
        QTRY_COMPARE(wnd()->text(u"theWordEF"), QStringLiteral("cta"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{Check::kTextChanged});
        QCOMPARE(wnd()->text(u"cancelBtn"), QStringLiteral("Cancel"));
        QCOMPARE(wnd()->defaultButton(), QStringLiteral("replaceBtn"));
        QVERIFY(wnd()->isControlEnabled(u"addBtn") && wnd()->isControlEnabled(u"skipBtn"));
    }

    // Every input of the dialog reaches its handler through the handler gates, the
    // click on the suggestion list seen before the list takes it too: a gate that
    // refuses it keeps the word from being replaced.
    void dialogInputsPassTheGates_data()
    {
        QTest::addColumn<QString>("refused"); // the handler a gate refuses, "" for none
        QTest::newRow("all admitted") << "";
        QTest::newRow("list click refused") << "suggestionsLst_CellClick";
    }
    void dialogInputsPassTheGates()
    {
        QFETCH(QString, refused);
        openDictionary();
        DiruzEreziruEF *f = field("the dgo");
        QStringList passed;
        const int gate = addHandlerGate({[&](Form *acting, const QString &handler) {
                                             if (acting == wnd())
                                                 passed.append(handler);
                                             return handler != refused;
                                         },
                                         {}});
        auto removeGate = qScopeGuard([gate] { removeHandlerGate(gate); });
        startCheck({f});
        DiruzEreziruInterfaceWnd *w = wnd();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->text(u"theWordEF"), QStringLiteral("dgo"));
        auto *list = w->ctl<ListBox>(u"suggestionsLst");
        const QList<QTreeWidgetItem *> rows = list->findItems(QStringLiteral("dog"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        const QPoint at = list->visualItemRect(rows.first()).center();
        passed.clear();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (refused.isEmpty())
            QVERIFY(w->timer(u"dblClickTmr")->isArmed());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(passed.contains("suggestionsLst_CellClick"));
        QVERIFY(passed.contains("replacementEF_SelChange") == refused.isEmpty());
        QCOMPARE(f->toPlainText(), refused.isEmpty() ? QStringLiteral("the dog") : QStringLiteral("the dgo"));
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
        form<frmContents>().chooseChapter(form<frmContents>().text(u"txtK"));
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

    // A new question typed by keys whose last word is misspelled, a question
    // mark after it: the word is marked as it is typed, after Save and when the
    // stored question is shown again.
    void lastWordOfANewQuestionIsMarked()
    {
        testing::ProgramFixture program;
        frmMain &w = openStudyWindow(program);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        auto *question = w.ctl<DiruzEreziruEF>(u"txtQuestion");
        question->setFocus();
        const QString typed = QStringLiteral("the colour on teh mat tset?");
        QTest::keyClicks(question, typed);
        const QStringList ranges{"14+3", "22+4"};
        QCOMPARE(marked(*question), ranges);
        w.control(u"txtAnswer")->setFocus();
        QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("A"));
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QTRY_COMPARE(marked(*question), ranges);
        QTest::mouseClick(w.control(u"cmdFirst"), Qt::LeftButton);
        QVERIFY(w.text(u"txtQuestion") != typed);
        QTest::mouseClick(w.control(u"cmdLast"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QTRY_COMPARE(marked(*question), ranges);
        program.end();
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

    // One key in a long line costs the same small work however many words are
    // marked in it: the ranges it recounts, the words the next marking looks up
    // and the ranges drawn (those on screen only). A marking that finds nothing
    // changed, after a click or a focus, looks up and recounts nothing.
    void oneKeyMarksOnlyWhatChanged_data()
    {
        QTest::addColumn<int>("words");
        QTest::newRow("1,000 words") << 1000;
        QTest::newRow("10,000 words") << 10000;
    }
    void oneKeyMarksOnlyWhatChanged()
    {
        QFETCH(int, words);
        openDictionary();
        const QString line = QStringList(words, QStringLiteral("teh")).join(QLatin1Char(' '));
        DiruzEreziruEF *f = field(line);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        markErrors({f});
        SpellHighlighter *h = f->highlighter();
        QCOMPARE(marked(*f).size(), words);
        QCOMPARE(h->work.wordsLookedUp, quint64(words));

        // Nothing changed: a focus and a paint cost no lookup and no recount.
        const SpellHighlighter::Work before = h->work;
        markErrors({f});
        f->viewport()->repaint();
        QCOMPARE(h->work.wordsLookedUp, before.wordsLookedUp);
        QCOMPARE(h->work.rangesVisited, before.rangesVisited);
        QCOMPARE(h->work.repaintsAsked, before.repaintsAsked);

        // After the middle word.
        const int middle = (words / 2) * 4 + 3;
        f->setSelection(middle, 0);
        f->verticalScrollBar()->setValue(f->verticalScrollBar()->maximum() / 2);
        const SpellHighlighter::Work beforeKey = h->work;
        QTest::keyClick(f, Qt::Key_X);
        f->viewport()->repaint();
        QCOMPARE(f->toPlainText().mid(middle - 3, 5), QStringLiteral("tehx "));
        const quint64 drawnBefore = h->work.rangesDrawn;
        QVERIFY2(h->work.rangesVisited - beforeKey.rangesVisited <= 8,
                 qPrintable(QString::number(h->work.rangesVisited - beforeKey.rangesVisited)));
        QVERIFY2(h->work.repaintsAsked - beforeKey.repaintsAsked <= 2,
                 qPrintable(QString::number(h->work.repaintsAsked - beforeKey.repaintsAsked)));
        QCOMPARE(h->work.wordsLookedUp, beforeKey.wordsLookedUp);
        // Typing on at the same place recounts no range elsewhere.
        const SpellHighlighter::Work secondKey = h->work;
        QTest::keyClick(f, Qt::Key_X);
        QVERIFY2(h->work.rangesVisited - secondKey.rangesVisited <= 8,
                 qPrintable(QString::number(h->work.rangesVisited - secondKey.rangesVisited)));
        QVERIFY2(h->work.rangesMoved - secondKey.rangesMoved <= 4,
                 qPrintable(QString::number(h->work.rangesMoved - secondKey.rangesMoved)));
        f->viewport()->repaint();
        // Drawn: at most the words on screen.
        const int onScreen = f->cursorForPosition(f->viewport()->rect().bottomRight()).position() -
                             f->cursorForPosition(QPoint(0, 0)).position();
        const quint64 drawn = h->work.rangesDrawn - drawnBefore;
        QVERIFY2(drawn > 0 && drawn <= quint64(onScreen / 4 + 2),
                 qPrintable(QStringLiteral("%1 drawn, %2 characters on screen").arg(drawn).arg(onScreen)));

        markErrors({f});
        QVERIFY2(h->work.wordsLookedUp - beforeKey.wordsLookedUp <= 2,
                 qPrintable(QString::number(h->work.wordsLookedUp - beforeKey.wordsLookedUp)));
        QVERIFY2(h->work.rangesVisited - beforeKey.rangesVisited <= 16,
                 qPrintable(QString::number(h->work.rangesVisited - beforeKey.rangesVisited)));
        const QStringList marks = marked(*f);
        QCOMPARE(marks.size(), words);
        QVERIFY(marks.contains(QStringLiteral("%1+5").arg(middle - 3)));
        QCOMPARE(marks.last(), QStringLiteral("%1+3").arg(line.size() + 2 - 3));

        // A click into a word without a change: the next marking looks up the words
        // the click coloured only.
        const SpellHighlighter::Work beforeClick = h->work;
        QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, f->cursorRect().center());
        markErrors({f});
        QVERIFY2(h->work.wordsLookedUp - beforeClick.wordsLookedUp <= 2,
                 qPrintable(QString::number(h->work.wordsLookedUp - beforeClick.wordsLookedUp)));
        QCOMPARE(marked(*f).size(), words);

        // A word learned since is looked at again everywhere.
        QVERIFY(Check::learn(QStringLiteral("teh")));
        markErrors({f});
        QCOMPARE(marked(*f), QStringList{QStringLiteral("%1+5").arg(middle - 3)});
    }

    // A key in a long text reads and moves only the characters around it,
    // whatever the key and however long the text: no key walks the text.
    void keysInALongTextReadOnlyWhatChanged_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // what the key types, for a key that types
        for (int lines : {2000, 40000}) {
            const QByteArray size = QByteArray::number(lines * 16 / 1000) + "k characters, ";
            QTest::newRow(size + "letter") << lines << int(Qt::Key_X) << "x";
            QTest::newRow(size + "space") << lines << int(Qt::Key_Space) << " ";
            QTest::newRow(size + "question mark") << lines << int(Qt::Key_Question) << "?";
            QTest::newRow(size + "return") << lines << int(Qt::Key_Return) << QString();
            QTest::newRow(size + "backspace") << lines << int(Qt::Key_Backspace) << QString();
            QTest::newRow(size + "right arrow") << lines << int(Qt::Key_Right) << QString();
        }
    }
    void keysInALongTextReadOnlyWhatChanged()
    {
        QFETCH(int, lines);
        QFETCH(int, key);
        QFETCH(QString, text);
        openDictionary();
        DiruzEreziruEF *f =
            field(QStringList(lines, QStringLiteral("teh cat dgo the")).join(QLatin1Char('\n')));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        markErrors({f});
        // After "teh" in the middle line; a first key brings the place last edited there.
        const int at = (lines / 2) * 16 + 3;
        f->setSelection(at, 0);
        QTest::keyClick(f, Qt::Key_Z);
        SpellHighlighter *h = f->highlighter();
        const quint64 before = h->work.charactersCopied;
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key(key));
        else
            QTest::keyClick(f, text.at(0).toLatin1());
        f->viewport()->repaint();
        const quint64 copied = h->work.charactersCopied - before;
        QVERIFY2(copied <= 400, qPrintable(QString::number(copied)));
        QVERIFY(h->work.charactersCopied > 0);
        QCOMPARE(f->toPlainText().size(), qsizetype(lines) * 16 - 1 + 1 +
                                              (key == Qt::Key_Backspace ? -1
                                               : key == Qt::Key_Right   ? 0
                                                                        : 1));
    }

    // Marking a long text returns at once with the lines on screen marked and
    // marks the rest from the event loop, the lines on screen first; keys typed
    // meanwhile go in, and the word being typed is left as it is until the caret
    // leaves it. Then the marks are those of a fresh field.
    void longTextIsMarkedFromTheEventLoop()
    {
        const QString text = QStringList(20000, QStringLiteral("teh cat dgo the")).join(QLatin1Char('\n'));
        DiruzEreziruEF *f = field(text); // no dictionary yet: nothing is marked
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        openDictionary();
        check().DiruzEreziru_fieldsToCheck.append(f);
        check().DiruzEreziru_hiliteErrors();
        SpellHighlighter *h = f->highlighter();
        QVERIFY(h->markingPending());
        QVERIFY2(h->work.wordsLookedUp > 0 && h->work.wordsLookedUp < 2000,
                 qPrintable(QString::number(h->work.wordsLookedUp)));
        QCOMPARE(f->selStart(), int(text.size()));
        QCOMPARE(f->colorAt(text.size() - 15), check().hiliteColor()); // the last line, on screen
        QVERIFY(!h->colorAt(16 * 10000).isValid());                    // the middle, not yet

        // The lines brought on screen are marked next.
        const int middle = 16 * 10000;
        f->setSelection(middle, 0);
        const quint64 slices = h->work.slicesMarked;
        while (h->work.slicesMarked == slices)
            QCoreApplication::processEvents();
        QCOMPARE(f->colorAt(middle + 16), check().hiliteColor()); // the next line's "teh"
        QVERIFY(h->markingPending());

        // A word typed into at the start of the text: the click into it takes its
        // colour, and the marking from the event loop leaves it so.
        f->setSelection(0, 0);
        QTextCursor c(f->document());
        c.setPosition(1);
        QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, f->cursorRect(c).center());
        QCOMPARE(f->selStart(), 1);
        QTest::keyClicks(f, QStringLiteral("qz"));
        QTRY_VERIFY(!h->markingPending());
        QCOMPARE(f->toPlainText(), QStringLiteral("tqz") + text.mid(1));
        QVERIFY(!h->colorAt(0).isValid()); // "tqzeh", the caret in it

        DiruzEreziruEF *fresh = field(f->toPlainText());
        markErrors({fresh});
        QStringList expected = marked(*fresh);
        QCOMPARE(expected.first(), QStringLiteral("0+5"));
        QCOMPARE(marked(*f), expected.mid(1));
        // The caret leaves it: it is marked.
        QTest::keyClick(f, Qt::Key_Down);
        QCOMPARE(marked(*f).first(), QStringLiteral("0+5"));
    }

    // One paragraph too long to mark at once: once marking has finished, every
    // misspelled word is marked whole, those that the slices of the marking cut
    // across included, whatever road started it and whatever the student changed
    // meanwhile, in the part marked already or in the part still waiting. The word
    // the student's caret stands in is left as it is until the field is marked
    // again (a focus), which marks it too.
    void longParagraphIsMarkedWhole_data()
    {
        QTest::addColumn<QString>("road"); // what starts the marking
        QTest::addColumn<QString>("edit"); // what the student does while it runs
        for (const char *road : {"shown", "pasted", "focus"})
            for (const char *edit :
                 {"none", "typed in the part waiting", "typed on screen", "stretch removed"})
                QTest::newRow(QByteArray(road) + ", " + edit) << road << edit;
    }
    void longParagraphIsMarkedWhole()
    {
        QFETCH(QString, road);
        QFETCH(QString, edit);
        // Words of many lengths, so the slices end inside words of every kind.
        const QStringList cycle{"teh",
                                "counterrevolutionaries",
                                "qzqzqzqzqzqzqzqzqzqzqzqzqzqzqzqzqzqzqz",
                                "cat",
                                "a",
                                "dgo",
                                "pneumonoultramicroscopicsilicovolcanoconiosis",
                                "mta",
                                "the"};
        QStringList words;
        for (int i = 0; i < 9000; ++i)
            words.append(cycle[i % cycle.size()]);
        const QString text = words.join(QLatin1Char(' '));
        QVERIFY(text.size() > 100000);

        DiruzEreziruEF *f = nullptr;
        if (road == QLatin1String("pasted")) {
            f = typeIntoNewField(QString());
            f->show();
            QVERIFY(QTest::qWaitForWindowActive(f));
            f->setFocus();
            QTRY_VERIFY(f->hasFocus());
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        } else {
            if (road == QLatin1String("shown"))
                openDictionary();
            f = field(QString());
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            f->setPlainText(text);
            // Marked once the document has laid the text out (no slice runs yet).
            QCoreApplication::sendPostedEvents(f, QEvent::MetaCall);
            if (road == QLatin1String("focus")) {
                openDictionary();
                check().DiruzEreziru_fieldsToCheck.append(f);
                check().DiruzEreziru_hiliteErrors();
            }
        }
        SpellHighlighter *h = f->highlighter();
        QVERIFY(h->markingPending());

        QString expected = text;
        const auto [top, bottom] = f->visibleText();
        if (edit.startsWith(QLatin1String("typed"))) {
            // " teh" after a word, the caret left at the end of "teh".
            const qsizetype near =
                edit.endsWith(QLatin1String("screen")) ? (top + bottom) / 2 : text.size() / 3;
            QVERIFY(near < top || near > bottom || edit.endsWith(QLatin1String("screen")));
            const qsizetype at = text.indexOf(QLatin1Char(' '), near);
            f->setSelection(int(at), 0);
            QTest::keyClicks(f, QStringLiteral(" teh"));
            expected.insert(at, QStringLiteral(" teh"));
        } else if (edit == QLatin1String("stretch removed")) {
            // From inside a word on screen to inside one in the part waiting, or back.
            const bool forward = top < text.size() / 2;
            const qsizetype from = forward ? text.indexOf(QLatin1Char(' '), top + 40) - 2
                                           : text.indexOf(QLatin1Char(' '), top - 5000) - 2;
            const qsizetype to = forward ? text.indexOf(QLatin1Char(' '), bottom + 5000) - 1
                                         : text.indexOf(QLatin1Char(' '), top + 40) - 1;
            f->setSelection(int(from), int(to - from));
            QTest::keyClick(f, Qt::Key_Delete);
            expected.remove(from, to - from);
        }
        QCOMPARE(f->toPlainText(), expected);
        QVERIFY(h->markingPending());
        QTRY_VERIFY(!h->markingPending());

        // The misspelled words of a text of words and blanks, but for those in [skipFrom, skipTo].
        auto misspelled = [](const QStringList &marks, qsizetype skipFrom, qsizetype skipTo) {
            QStringList out;
            for (const QString &m : marks) {
                const qsizetype start = m.section(QLatin1Char('+'), 0, 0).toLongLong();
                const qsizetype end = start + m.section(QLatin1Char('+'), 1, 1).toLongLong();
                if (end < skipFrom || start > skipTo)
                    out.append(m);
            }
            return out;
        };
        QStringList all;
        for (qsizetype start = 0; start <= expected.size();) {
            qsizetype end = expected.indexOf(QLatin1Char(' '), start);
            if (end < 0)
                end = expected.size();
            const QString word = expected.mid(start, end - start);
            if (!word.isEmpty() && !kWords.contains(word))
                all.append(QStringLiteral("%1+%2").arg(start).arg(end - start));
            start = end + 1;
        }
        const qsizetype caret = f->selStart();
        qsizetype skipFrom = -1;
        qsizetype skipTo = -1;
        if (f->caretPlacedByStudent()) {
            skipFrom = caret > 0 ? expected.lastIndexOf(QLatin1Char(' '), caret - 1) + 1 : 0;
            skipTo = expected.indexOf(QLatin1Char(' '), caret);
            if (skipTo < 0)
                skipTo = expected.size();
        }
        QCOMPARE(misspelled(marked(*f), skipFrom, skipTo), misspelled(all, skipFrom, skipTo));
        markErrors({f});
        QCOMPARE(marked(*f), all);
    }

    // Qt measures a paragraph's characters again for every caret placed and every
    // paint unless its layout keeps them: the paragraph the caret works in keeps
    // them while it is long (a paste that makes it long included), and no other.
    void theCaretsLongParagraphKeepsItsLayout()
    {
        openDictionary();
        const QString longLine = QStringList(2000, QStringLiteral("the cat")).join(QLatin1Char(' '));
        DiruzEreziruEF *f = field(QStringLiteral("teh\n") + longLine + QStringLiteral("\nthe end"));
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        auto kept = [f] {
            QList<int> out;
            for (QTextBlock b = f->document()->begin(); b.isValid(); b = b.next())
                if (b.layout() && b.layout()->cacheEnabled())
                    out.append(b.blockNumber());
            return out;
        };
        QCOMPARE(f->selStart(), 0);
        QCOMPARE(kept(), QList<int>{});
        QTest::keyClick(f, Qt::Key_Down);
        QCOMPARE(f->textCursor().blockNumber(), 1);
        QCOMPARE(kept(), QList<int>{1});
        QTest::keyClicks(f, QStringLiteral("x "));
        QCOMPARE(kept(), QList<int>{1});
        QTest::keyClick(f, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f->textCursor().blockNumber(), 2);
        QCOMPARE(kept(), QList<int>{});
        // A paste that makes the caret's paragraph long keeps it as it is laid out.
        QGuiApplication::clipboard()->setText(QStringLiteral(" ") + longLine);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(kept(), QList<int>{2});
        QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->toPlainText(), QStringLiteral("teh\nx ") + longLine + QStringLiteral("\nthe end"));
        QCOMPARE(kept(), QList<int>{});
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
