#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/follow_read.h"

#include <QAction>
#include <QSignalBlocker>
#include <utility>

// The visit's scope as the window shows it: hidden work fields that only show the
// model (no decision reads them), and the few window roads that change it.

void frmMain::showScope()
{
    const study::VisitScope &scope = m_visit.scope();
    // Only what changed since the scope was last shown is set again: every question
    // shown passes here.
    const std::optional<study::VisitScope> before = std::exchange(m_scopeShown, scope);
    const auto show = [&](const char16_t *field, auto value) {
        if (!before || value(scope) != value(*before))
            setText(field, value(scope));
    };
    show(u"txtK", [](const study::VisitScope &s) { return s.chapter(); });
    show(u"txtCloneTell",
         [](const study::VisitScope &s) { return s.sessionOpening() ? QStringLiteral("Clone") : QString(); });
    // Before the first save or load the fields keep what they were made with.
    if (scope.resumeCall() && (!before || scope.resumeCall() != before->resumeCall()))
        setText(u"txtLastClone", *scope.resumeCall());
    if (scope.savedSession() && (!before || scope.savedSession() != before->savedSession()))
        setText(u"txtCloneNum", *scope.savedSession());
    show(u"txtChapterLook", [](const study::VisitScope &s) { return s.lastTestChapter(); });
    show(u"txtQNUMLook", [](const study::VisitScope &s) { return s.lastTestNumber(); });
    show(u"txtSkin", [](const study::VisitScope &s) { return s.skin(); });
    show(u"txtN", [](const study::VisitScope &s) { return s.itemNumber(); });
    show(u"txtSnoop2", [](const study::VisitScope &s) { return s.itemAnswer(); });
    show(u"txtSA", [](const study::VisitScope &s) { return s.verdict(); });
    show(u"txtTemp", [](const study::VisitScope &s) { return s.keptNotes(); });
    if (scope.bankCount())
        show(u"txtSqlCall", [](const study::VisitScope &s) { return s.bankCountText(); });
    // A count handed over is shown once: the field is the search's text otherwise.
    if (!before || scope.randomCountsAsked() != before->randomCountsAsked())
        if (scope.randomCountsAsked() > 0)
            setText(u"txtInput", scope.randomCount());
}

std::optional<qint64> frmMain::chapterRowNamed(const QString &name)
{
    return study::chapterRowNamed(QVR1D, name);
}

void frmMain::chooseVisitChapter(const QString &name)
{
    study::VisitScope &scope = m_visit.scope();
    scope.choose(name, std::nullopt);
    // "All" and no name need no row.
    if (!scope.chapterRowKnown())
        scope.takeRow(chapterRowNamed(name));
    showScope();
}

void frmMain::takeSkin(const QString &skin)
{
    m_visit.scope().takeSkin(skin);
    showScope();
}

void frmMain::takeRandomCount(const QString &count)
{
    m_visit.scope().askRandomCount(count);
    showScope();
}

void frmMain::numberPrintedItem(const QString &number)
{
    m_visit.scope().numberItem(number);
    showScope();
}

void frmMain::answerPrintedItem(const QString &answer)
{
    m_visit.scope().answerItem(answer);
    showScope();
}

// Renumbering follows the set: Call over the whole bank, QNUM within a chapter.
void frmMain::showRenumberItems(bool all)
{
    if (QAction *item = menuItem(u"RenumberDatabase")) {
        item->setVisible(all);
        item->setEnabled(all);
    }
    if (QAction *item = menuItem(u"RenumberQuestions")) {
        item->setVisible(!all);
        item->setEnabled(!all);
    }
}

void frmMain::refillChapterBox()
{
    std::optional<std::vector<study::ChapterRow>> chapters;
    if (const data::RecordSet read = QVR1D.select(data::statements::chapters());
        QVR1D.lastError().isEmpty()) {
        chapters.emplace();
        for (data::RecordSet walk = read; !walk.atEnd(); walk.moveNext())
            chapters->push_back(
                {walk.field(QStringLiteral("ID")).toLongLong(), walk.field(QStringLiteral("Chapter"))});
    }
    listChapters(chapters);
}

void frmMain::listChapters(const std::optional<std::vector<study::ChapterRow>> &chapters)
{
    auto *box = ctl<platform::ComboBox>(u"cmb1");
    if (!box)
        return;
    // A refused read keeps the list shown; the next look reads it again.
    if (chapters) {
        QStringList names;
        for (const study::ChapterRow &chapter : *chapters)
            names.append(chapter.name);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed.append(box->itemText(i));
        // "All" and whatever else the box lists ahead of the chapters stay.
        const qsizetype first = listed.size() - qsizetype(chapters->size()) > 0 &&
                                        data::isAll(listed.value(0)) && !names.contains(listed.value(0))
                                    ? 1
                                    : 0;
        if (listed.mid(first) != names) {
            // A choice made here by the program is no choice of the student's.
            const QSignalBlocker quiet(box);
            while (box->count() > first)
                box->removeItem(box->count() - 1);
            for (const QString &name : names)
                box->addRow(name);
        }
    }
    const QSignalBlocker quiet(box);
    setText(u"cmb1", m_visit.scope().chapter());
}
