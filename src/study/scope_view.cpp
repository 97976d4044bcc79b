#include "study/frm_main.h"

#include "study/follow_read.h"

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
