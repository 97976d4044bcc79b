// What a careless or hostile user does that the ordinary roads do not:
// pasting from an empty clipboard, answering message boxes with the keyboard
// while the program still has work pending, leaving windows to paint alone.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "study/editing/frm_teach.h"
#include "study/frm_main.h"
#include "support/key_answerer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

using namespace platform;

namespace {

bankgen::Bank fixtureBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.markRows = 20;
    return bank;
}

// What the clipboard may offer: nothing at all (as an empty X11 clipboard
// does: a data object without a single format), a picture only, or text.
enum class Clip { Empty, PictureOnly, Text };

void fillClipboard(Clip clip)
{
    auto *data = new QMimeData;
    if (clip == Clip::PictureOnly)
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    else if (clip == Clip::Text)
        data->setText(QStringLiteral("pasted"));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Counts the paint events of every widget.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    QStringList paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paints.append(watched->objectName());
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Clip)

class TestHostileInput : public testing::WindowTest
{
    Q_OBJECT

    frmMain &openStudy(const QString &chapter)
    {
        m_program.makeProgramFolder(fixtureBank());
        return testing::openStudyWindow(chapter);
    }

private slots:
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        WindowTest::cleanup();
    }

    // Every road to a paste: the teach dialog's button and its field's own
    // Ctrl+V, the study window's notes, a spell-checking field and the Edit menu.
    void pasteTakesTextOnly_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<Clip>("clip");
        for (const char *road :
             {"teach button", "teach Ctrl+V", "notes Ctrl+V", "spell field Ctrl+V", "Edit menu on notes"}) {
            QTest::addRow("%s, empty clipboard", road) << road << Clip::Empty;
            QTest::addRow("%s, picture only", road) << road << Clip::PictureOnly;
            QTest::addRow("%s, text", road) << road << Clip::Text;
        }
    }
    void pasteTakesTextOnly()
    {
        QFETCH(QString, road);
        QFETCH(Clip, clip);
        frmMain &w = openStudy(QStringLiteral("Ohm's Law"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();

        QTextEdit *field = nullptr;
        std::function<void()> paste;
        if (road.startsWith(QLatin1String("teach"))) {
            w.press(u"cmdTeach");
            frmTeach *dialog = existing<frmTeach>();
            QVERIFY(dialog);
            field = dialog->ctl<QTextEdit>(u"txtTeach");
            if (road.endsWith(QLatin1String("button")))
                paste = [dialog] { QTest::mouseClick(dialog->control(u"cmdPaste"), Qt::LeftButton); };
        } else if (road.startsWith(QLatin1String("spell"))) {
            field = w.ctl<QTextEdit>(u"txtQuestion");
        } else {
            field = w.ctl<QTextEdit>(u"txtNotes");
            if (road.startsWith(QLatin1String("Edit")))
                paste = [&w] { w.menuItem(u"EditPaste")->trigger(); };
        }
        QVERIFY(field);
        QVERIFY(!field->isReadOnly());
        field->setPlainText(QStringLiteral("typed"));
        field->moveCursor(QTextCursor::End);
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        if (!paste)
            paste = [field] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); };

        fillClipboard(clip);
        paste();
        QCOMPARE(field->toPlainText(),
                 clip == Clip::Text ? QStringLiteral("typedpasted") : QStringLiteral("typed"));
    }

    // A launcher on an empty chapter: the study window's opening asks whether
    // to add questions and, answered No, arms its leaving; the Elephant set
    // then says it is empty. Both real boxes answered with Escape: the leaving
    // may not run inside the second box, under the handler that is still using
    // the window.
    void loadElephantOnAnEmptyChapterAnsweredWithEscape()
    {
        const QString junk = QString::fromUtf8("q中qñ中All");
        bankgen::Bank bank = fixtureBank();
        bank.chapters.append(junk);
        m_program.makeProgramFolder(bank);
        frmContents &contents = form<frmContents>();
        contents.show();
        testing::chooseChapter(contents, junk);

        install(makeMessageBoxDialogs());
        testing::KeyAnswerer escape(Qt::Key_Escape);
        QTest::mouseClick(contents.control(u"PushButton2"), Qt::LeftButton);
        QVERIFY(testing::settle());

        QCOMPARE(escape.texts.size(), 2);
        QVERIFY(escape.texts[0].startsWith("There are no questions in Chapter " + junk));
        QVERIFY(escape.texts[1].startsWith(QLatin1String("You have no Elephant Memory questions")));
        QTRY_VERIFY(!existing<frmMain>());
        QVERIFY(contents.isVisible());
        QCOMPARE(m_program.cell("select Chapter from Settings1"), junk);
    }

    // Painting may never cause painting: once a window is still, nothing in
    // it paints again, whatever skin it wears and whatever was last done in it
    // (the list cells and the canvases are painted through the windows' handlers).
    void stillWindowsPaintNothing_data()
    {
        QTest::addColumn<QString>("skin");
        // One skin of each label colouring, and a name that is no skin.
        for (const char *skin : {"Tessarine 2", "Bluff", "Gray", "Sunset", "White", "no such skin"})
            QTest::newRow(skin) << skin;
    }
    void stillWindowsPaintNothing()
    {
        QFETCH(QString, skin);
        bankgen::Bank bank = fixtureBank();
        for (bankgen::Question &q : bank.questions)
            q.x = QStringLiteral("X"); // the list of wrong answers is filled
        m_program.makeProgramFolder(bank);

        PaintCounter counter;
        auto stillAfter = [&](const char *step) {
            QTest::qWait(100);
            counter.paints.clear();
            QTest::qWait(300);
            QVERIFY2(counter.paints.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                             counter.paints.join(QLatin1Char(' ')))));
        };
        frmContents &contents = form<frmContents>();
        contents.show();
        contents.setText(u"cmbSkin", skin);
        stillAfter("skin chosen");
        testing::chooseChapter(contents, QStringLiteral("Ohm's Law"));
        stillAfter("chapter chosen");

        frmMain &w = form<frmMain>();
        w.show();
        stillAfter("study window shown");
        testing::clickRadio(w, QStringLiteral("B"));
        stillAfter("option chosen");
        w.press(u"cmdAnswer2");
        stillAfter("answered");
        testing::nextQuestion(w);
        stillAfter("next question");
        w.menuItem(u"ChangeType")->trigger();
        stillAfter("font panel");
    }
};

STUDIARY_TEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
