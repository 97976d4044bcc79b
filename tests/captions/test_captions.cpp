#include "app/frm_about.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "fixture.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"
#include "speller/ui/spell_check_owner.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "terminology/frm_terms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

using namespace platform;

namespace {

bool shown(const QWidget *w, const QWidget &window)
{
    return !w->objectName().isEmpty() && w->isVisibleTo(&window);
}

// Where a label draws its text, in its parent's coordinates: laid out in a
// room as wide as its contents but without a floor.
QRect labelText(const QLabel &label)
{
    // A final line break draws nothing: it cannot be cut off.
    QString text = label.text();
    while (text.endsWith(u'\n'))
        text.chop(1);
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needs =
        label.fontMetrics().boundingRect(QRect(room.left(), room.top(), room.width(), 100000), flags, text);
    return needs.translated(label.pos());
}

// The labels whose text does not fit inside them at their own font, as
// "name (text needs WxH, has WxH)".
QString clippedLabels(const QWidget &window)
{
    QStringList clipped;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->objectName().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const QRect needs = labelText(*label);
        if (needs.width() > room.width() || needs.height() > room.height())
            clipped.append(QStringLiteral("%1 (text needs %2x%3, has %4x%5)")
                               .arg(label->objectName())
                               .arg(needs.width())
                               .arg(needs.height())
                               .arg(room.width())
                               .arg(room.height()));
    }
    return clipped.join(u", ");
}

// Where a control shows its caption or text, in its parent's coordinates;
// empty for a control that shows none.
QRect textArea(const QWidget &w)
{
    if (const auto *label = qobject_cast<const QLabel *>(&w))
        return label->text().isEmpty() ? QRect() : labelText(*label);
    if (qobject_cast<const QAbstractButton *>(&w) || qobject_cast<const QComboBox *>(&w)) {
        // A control drawn smaller than its place shows only what it draws.
        const QRect drawn = w.mask().isEmpty() ? w.rect() : w.mask().boundingRect();
        return drawn.translated(w.pos());
    }
    return {};
}

// What a control hides of the controls below it: a label without a
// background only its text, any other control what it draws.
QRect coverArea(const QWidget &w)
{
    if (const auto *label = qobject_cast<const QLabel *>(&w); label && !label->autoFillBackground())
        return textArea(w);
    return (w.mask().isEmpty() ? w.rect() : w.mask().boundingRect()).translated(w.pos());
}

// Texts that a control lying above them covers, and texts drawn on a canvas
// that run past its border, as "upper covers lower" and "label leaves canvas".
QString coveredTexts(const QWidget &window)
{
    QStringList faults;
    QList<const QWidget *> parents{&window};
    for (const QWidget *w : window.findChildren<QWidget *>())
        parents.append(w);
    for (const QWidget *parent : std::as_const(parents)) {
        QList<const QWidget *> stack; // bottom first
        for (const QObject *child : parent->children())
            if (const auto *w = qobject_cast<const QWidget *>(child); w && shown(w, window))
                stack.append(w);
        for (qsizetype i = 0; i < stack.size(); ++i) {
            const QRect text = textArea(*stack.at(i));
            if (text.isEmpty())
                continue;
            for (qsizetype j = 0; j < stack.size(); ++j) {
                const QWidget *other = stack.at(j);
                // A control above the text hides it; a canvas below a label is the card it is written on.
                if (j > i && coverArea(*other).intersects(text) && !textArea(*other).isEmpty())
                    faults.append(other->objectName() + QStringLiteral(" covers ") +
                                  stack.at(i)->objectName());
                const QRect border = other->geometry().adjusted(2, 2, -2, -2);
                if (j < i && qobject_cast<const Canvas *>(other) && other->geometry().intersects(text) &&
                    !border.contains(text))
                    faults.append(stack.at(i)->objectName() + QStringLiteral(" leaves ") +
                                  other->objectName());
            }
        }
    }
    return faults.join(u", ");
}

QString faults(const QWidget &window)
{
    QStringList all;
    for (const QString &f : {clippedLabels(window), coveredTexts(window)})
        if (!f.isEmpty())
            all << f;
    return all.join(u"; ");
}

} // namespace

// Captions are shown whole at the program's font: none loses its last letters
// or a wrapped line, none is covered by another control, and none runs past
// the card it is written on.
class TestCaptions : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init()
    {
        m_program.begin();
        m_program.makeProgramFolder(bankgen::sampleBank());
    }
    void cleanup()
    {
        m_program.end();
        DiruzEreziru::reset();
        speller::check().reset();
    }

    void tableOfContents() { QCOMPARE(clippedLabels(form<frmContents>()), QString()); }
    void aboutWindow() { QCOMPARE(clippedLabels(form<frmAbout>()), QString()); }
    void startWindow() { QCOMPARE(clippedLabels(form<frmSplash>()), QString()); }

    // The captions the chapter group changes to.
    void chapterGroupModes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Add New Chapter") << "cmdNew";
        QTest::newRow("Rename") << "cmdInput";
        QTest::newRow("Merge") << "cmdMerge";
    }
    void chapterGroupModes()
    {
        QFETCH(QString, button);
        frmContents &w = form<frmContents>();
        testing::chooseChapter(w, QStringLiteral("Road Signs"));
        w.press(button);
        QCOMPARE(faults(w), QString());
    }

    void terminologyLibrary()
    {
        frmTerms &w = form<frmTerms>();
        w.setText(u"lblDef", QStringLiteral("A device that lets current flow one way only, and blocks it the "
                                            "other way round."));
        QCOMPARE(faults(w), QString());
    }

    void printWindow() { QCOMPARE(faults(form<frmBuild>()), QString()); }

    void spellCheckDialog()
    {
        const QString dictionary = speller_fixture::baseDictPath(m_program.folder());
        speller_fixture::writeDictionary(dictionary, {"the", "cat", "sat", "on", "a", "mat", "wrong"});
        DiruzEreziru::DiruzEreziru_initialize(dictionary, m_program.folder());
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
        DiruzEreziruCheck &check = speller::check();
        DiruzEreziruEF field(check);
        field.setPlainText(QStringLiteral("the cat sat on a mat wrnog the cat sat on a mat"));
        check.DiruzEreziru_fieldsToCheck = {&field};
        check.DiruzEreziru_checkSpelling();
        auto *dialog = existing<DiruzEreziruInterfaceWnd>();
        QVERIFY(dialog);
        QCOMPARE(faults(*dialog), QString());
        dialog->press(u"DisclosureTriangle1");
        QCOMPARE(faults(*dialog), QString());
        dialog->press(u"cancelBtn");
    }
};

STUDIARY_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
