#include "bank/bank.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/spell_check_owner.h"
#include "study/frm_main.h"
#include "support/settle.h"
#include "support/speller_window_test.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>

// What every text field does with what another program offers on the
// clipboard, the primary selection or a drag: plain text, read once, or
// nothing; never a crash, whatever the owner does meanwhile.

using namespace platform;

namespace {

// The clipboard's owners as the fields meet them.
enum class Owner {
    Live,           // offers text and serves it
    ServesOnce,     // answers the first question, then quits: nothing more to read
    VanishesAtData, // lists text, but is gone when the text is asked for
    ImageOnly,      // offers a picture and no text
    Empty,          // offers nothing at all
    RichText,       // offers formatted text beside the plain one
};

// A data object whose owner may go away: once `served` questions are answered,
// it lists no format and gives no data, as the window system's clipboard does
// when its owner has quit.
class ForeignData : public QMimeData
{
public:
    ForeignData(Owner owner) : m_owner(owner)
    {
        switch (owner) {
        case Owner::ImageOnly:
            setImageData(QImage(4, 4, QImage::Format_RGB32));
            break;
        case Owner::Empty:
            break;
        case Owner::RichText:
            setHtml(QStringLiteral("<b>bold</b> <i>words</i>"));
            setText(QStringLiteral("bold words"));
            break;
        default:
            setText(QStringLiteral("pasted"));
            break;
        }
    }
    QStringList formats() const override
    {
        if (gone(m_owner == Owner::VanishesAtData ? 1 : 0))
            return {};
        return QMimeData::formats();
    }
    bool hasFormat(const QString &format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        if (gone(0) || m_owner == Owner::VanishesAtData)
            return {};
        return QMimeData::retrieveData(format, type);
    }

private:
    // Counts a question; true when the owner has quit before it.
    bool gone(int extraAnswers) const
    {
        ++m_asked;
        if (m_owner == Owner::ServesOnce)
            return m_asked > 1;
        if (m_owner == Owner::VanishesAtData)
            return m_asked > 1 + extraAnswers;
        return false;
    }
    Owner m_owner;
    mutable int m_asked = 0;
};

// What a paste of the owner's data may insert: exactly one of these.
QStringList insertable(Owner owner)
{
    switch (owner) {
    case Owner::Live:
        return {QStringLiteral("pasted")};
    case Owner::ServesOnce:
        return {QStringLiteral("pasted"), QString()}; // the one answer may be the text itself
    case Owner::RichText:
        return {QStringLiteral("bold words")};
    default:
        return {QString()};
    }
}

QString text(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    return static_cast<const QTextEdit *>(field)->toPlainText();
}

QWidget *surface(QWidget *field)
{
    if (auto *edit = qobject_cast<QTextEdit *>(field))
        return edit->viewport();
    return field;
}

// The caret at the end of the field's text, where every road pastes.
QPoint endOfText(QWidget *field)
{
    if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        edit->moveCursor(QTextCursor::End);
        return edit->cursorRect().center();
    }
    auto *line = static_cast<QLineEdit *>(field);
    line->end(false);
    return QPoint(line->width() - 4, line->height() / 2); // past the end of the text
}

// Clicks the item "Paste" of the contextual menu that opens.
void clickPasteWhenMenuOpens()
{
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")) && a->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        }
        menu->close();
    });
}

// Pastes the owner's data into field by road, with real events through the
// widget. The clipboard (or the selection, or the drag) holds a fresh object.
void paste(QWidget *field, const QString &road, Owner owner, QAction *menuPaste = nullptr)
{
    field->setFocus();
    const QPoint at = endOfText(field);
    if (road == QLatin1String("Ctrl+V")) {
        QApplication::clipboard()->setMimeData(new ForeignData(owner));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (road == QLatin1String("Shift+Insert")) {
        QApplication::clipboard()->setMimeData(new ForeignData(owner));
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (road == QLatin1String("menu Paste")) {
        QApplication::clipboard()->setMimeData(new ForeignData(owner));
        if (menuPaste) {
            menuPaste->trigger(); // the window's own Edit menu
        } else {
            clickPasteWhenMenuOpens();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface(field)->mapToGlobal(at));
            QApplication::sendEvent(surface(field), &event);
        }
    } else if (road == QLatin1String("middle button")) {
        // Only where the window system has a primary selection; elsewhere the
        // button pastes nothing.
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setMimeData(new ForeignData(owner), QClipboard::Selection);
        QTest::mouseClick(surface(field), Qt::MiddleButton, {}, at);
    } else if (road == QLatin1String("drop")) {
        ForeignData dragged(owner);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface(field), &enter);
        if (enter.isAccepted()) {
            QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface(field), &move);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface(field), &drop);
        }
    }
}

const QList<QPair<const char *, Owner>> kOwners = {
    {"live owner", Owner::Live},
    {"owner serves once and quits", Owner::ServesOnce},
    {"owner gone before the data", Owner::VanishesAtData},
    {"owner offers only a picture", Owner::ImageOnly},
    {"empty clipboard", Owner::Empty},
    {"owner offers formatted text", Owner::RichText},
};

bool selectionPastes()
{
    return QApplication::clipboard()->supportsSelection();
}

} // namespace

class TestPaste : public testing::SpellerWindowTest
{
    Q_OBJECT

private slots:
    // Every kind of text field the windows are made of, every owner, every road.
    void everyFieldPastesPlainTextOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("owner");
        for (const char *kind : {"spell field", "multi-line field", "styled multi-line field", "line field"})
            for (const char *road : {"Ctrl+V", "menu Paste", "middle button", "drop"}) {
                // The spell field's contextual menu is the speller's; its window's Edit menu pastes.
                if (QLatin1String(kind) == QLatin1String("spell field") &&
                    QLatin1String(road) == QLatin1String("menu Paste"))
                    continue;
                for (const auto &[name, owner] : kOwners)
                    QTest::addRow("%s, %s, %s", kind, road, name) << kind << road << int(owner);
            }
    }
    void everyFieldPastesPlainTextOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, road);
        QFETCH(int, owner);
        QWidget window;
        window.resize(400, 300);
        QWidget *field = nullptr;
        if (kind == QLatin1String("spell field")) {
            field = new DiruzEreziruEF(speller::check(), &window);
        } else if (kind == QLatin1String("line field")) {
            field = new QLineEdit(&window);
        } else {
            auto *edit = new TextEdit(&window);
            edit->setAcceptRichText(kind.startsWith(QLatin1String("styled")));
            field = edit;
        }
        field->setGeometry(10, 10, 380, 200);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(QStringLiteral("shown "));
        else
            static_cast<QTextEdit *>(field)->setPlainText(QStringLiteral("shown "));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        paste(field, road, Owner(owner));
        QVERIFY(testing::settle());

        const QString now = text(field);
        QVERIFY2(now.startsWith(QLatin1String("shown ")), qPrintable(now));
        const QString inserted = now.mid(6);
        const bool pastes = road != QLatin1String("middle button") || selectionPastes();
        const QStringList allowed = pastes ? insertable(Owner(owner)) : QStringList{QString()};
        QVERIFY2(allowed.contains(inserted), qPrintable(inserted));
        // Plain text only: nothing of the formatting comes along.
        if (auto *edit = qobject_cast<QTextEdit *>(field); edit && !inserted.isEmpty()) {
            QTextCursor c(edit->document());
            c.setPosition(8);
            QCOMPARE(c.charFormat().fontWeight(), QFont::Normal);
            QVERIFY(!c.charFormat().fontItalic());
        }
        // What can be pasted is offered only where there is text to paste.
        if (auto *edit = qobject_cast<QTextEdit *>(field)) {
            QApplication::clipboard()->setMimeData(new ForeignData(Owner(owner)));
            const Owner o = Owner(owner);
            QCOMPARE(edit->canPaste(), o == Owner::Live || o == Owner::ServesOnce || o == Owner::RichText ||
                                           o == Owner::VanishesAtData);
        }
    }

    // In the study window's question the roads end in the edit state: a paste that
    // changed the text waits for Update, one that inserted nothing holds nothing.
    void pasteIntoAQuestionIsAnEditOnlyWhenItChangedTheText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("owner");
        for (const char *field : {"txtQuestion", "txtNotes", "txtD"})
            for (const char *road : {"Ctrl+V", "menu Paste", "middle button", "drop"})
                for (const auto &[name, owner] : kOwners)
                    QTest::addRow("%s, %s, %s", field, road, name) << field << road << int(owner);
    }
    void pasteIntoAQuestionIsAnEditOnlyWhenItChangedTheText()
    {
        QFETCH(QString, field);
        QFETCH(QString, road);
        QFETCH(int, owner);
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdNotes");
        QWidget *control = w.control(field);
        QVERIFY(control && control->isVisible());
        const QString before = text(control);

        paste(control, road, Owner(owner),
              road == QLatin1String("menu Paste") ? w.menuItem(u"EditPaste") : nullptr);
        QVERIFY(testing::settle());
        QVERIFY(existing<frmMain>() == &w);

        const QString now = text(control);
        QVERIFY2(now.startsWith(before), qPrintable(now));
        const bool pastes = road != QLatin1String("middle button") || selectionPastes();
        QVERIFY2(
            (pastes ? insertable(Owner(owner)) : QStringList{QString()}).contains(now.mid(before.size())),
            qPrintable(now));
        QCOMPARE(w.storedEditPending(), now != before);
        QCOMPARE(w.ownVisible(u"cmdSave2"), now != before);
        QCOMPARE(w.isControlEnabled(u"cmdFirst"), now == before);
    }

    // A locked question's fields take nothing pasted or dropped, and say why once
    // per paste, on every road; a paste that offers no text says nothing.
    void lockedFieldSaysWhyOncePerPaste_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("owner");
        for (const char *field : {"txtQuestion", "txtNotes", "txtD", "txtLevel"})
            for (const char *road : {"Ctrl+V", "Shift+Insert", "menu Paste", "middle button", "drop"})
                for (const auto &[name, owner] :
                     {std::pair{"text offered", Owner::Live}, std::pair{"empty clipboard", Owner::Empty}})
                    QTest::addRow("%s, %s, %s", field, road, name) << field << road << int(owner);
    }
    void lockedFieldSaysWhyOncePerPaste()
    {
        QFETCH(QString, field);
        QFETCH(QString, road);
        QFETCH(int, owner);
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        w.press(u"cmdNotes");
        QWidget *control = w.control(field);
        QVERIFY(control && control->isVisible());
        const QString before = text(control);

        paste(control, road, Owner(owner),
              road == QLatin1String("menu Paste") ? w.menuItem(u"EditPaste") : nullptr);
        QVERIFY(testing::settle());

        QCOMPARE(text(control), before);
        QVERIFY(!w.storedEditPending());
        const bool offered =
            Owner(owner) == Owner::Live && (road != QLatin1String("middle button") || selectionPastes());
        QCOMPARE(m_doubles.dialogs->notices,
                 offered ? QStringList{"The text was not pasted: the question is locked.  Unlock the "
                                       "questions to change it."}
                         : QStringList{});
    }
};

STUDIARY_TEST_MAIN(TestPaste)
#include "test_paste.moc"
