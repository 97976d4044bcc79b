#include "study/frm_main.h"

#include "contents/chapter_rules.h"
#include "contents/frm_contents.h"
#include "data/premise.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "study/editing/question_columns.h"

#include <QPair>

// New and Save: a new question for the chapter being edited. New proposes the
// numbers (after the chapter's highest, last in the bank); Save inserts the row
// and shows it as the last of the reloaded chapter.

namespace {

// Columns a new question takes after the question columns, each from its field.
constexpr questions::FieldColumn kNewColumns[] = {
    {"FF", u"txtLevel"},
    {"Remember", u"txtRemember"},
};

} // namespace

bool frmMain::numberNewQuestion(const QString &chapter)
{
    // Numbered from the bank, not from the set on screen: a level filter, a
    // review set, a random test or a search holds only part of the chapter.
    const data::RecordSet highest = QVR1D.select(data::statements::highestQuestionNumber(chapter));
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The chapter's question numbers"),
                           QVR1D.lastError()))
        return false;
    // The call number after the bank's highest: after a delete the count would repeat one.
    const data::RecordSet lastCall = QVR1D.select(data::statements::highestCall());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The bank's call numbers"),
                           QVR1D.lastError()))
        return false;
    setText(u"txtQNUM",
            data::format0(study::plusOne(study::counterValue(highest.field(QStringLiteral("Highest"))))));
    setText(u"txtCall",
            data::format0(study::plusOne(study::counterValue(lastCall.field(QStringLiteral("Highest"))))));
    return true;
}

void frmMain::cmdNew_Action()
{
    // The new question goes into the chapter of the question shown.
    if (!numberNewQuestion(text(u"txtChapter").trimmed()))
        return;
    // The answer given to the question shown before is not the new one's.
    forgetShownAnswer();

    showEditLook(m_visit.shown().newQuestion());
    setControlVisible(u"cmdTeach2", false);

    for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtAnswer"})
        setText(field, QString());
    setText(u"txtRemember", QStringLiteral("R"));
    setText(u"txtLevel", QStringLiteral("1"));
    CallFonts();
    setText(u"txtNotes", m_visit.scope().keptNotes());

    setText(u"txtCount", data::format0(rs.recordCount()));
    // The whole bank as last counted (none counted yet shows 0).
    m_visit.scope().countBank(m_visit.scope().bankCount().value_or(0));
    showScope();
    if (QWidget *field = control(u"txtQuestion"))
        field->setFocus();
    setText(u"txtRemember", QStringLiteral("R"));
}

void frmMain::cmdSave_Action()
{
    // Save inserts the new question on screen and nothing else: without one the
    // fields show a stored question, which would be stored twice.
    if (!newQuestionPending())
        return;
    if (!questionFieldsValid(false))
        return;
    // "All" stands for the whole bank and is never a chapter: a question stored
    // there could never be loaded as a chapter.
    const QString chapter = text(u"txtChapter").trimmed();
    if (chapter.isEmpty() || data::isAll(chapter)) {
        platform::dialogs().notice(afterHeldNotice(
            QStringLiteral("The question was not saved: it has no chapter.  Please choose a chapter in the "
                           "table of contents and add the question there.")));
        // No Save can store it here, so the way back must stay open, and the field
        // takes a chapter of the bank.
        showEditLook(m_visit.shown().saveRefused());
        openChapterField();
        return;
    }
    // Only under a chapter of the bank: one typed into the field, or deleted by
    // another program since, could never be chosen in the table of contents. It
    // is filed as the bank spells the chapter, however it was typed.
    QString unread;
    const QString listed = contents::chapterAsStored(QVR1D, chapter, &unread);
    if (!platform::wasRead(unread.isEmpty(), QStringLiteral("The chapters"), unread))
        return;
    if (listed.isEmpty()) {
        platform::dialogs().notice(
            afterHeldNotice(QStringLiteral("The question was not saved: there is no chapter ") + chapter +
                            QStringLiteral(".  Please choose a chapter in the table of contents and add "
                                           "the question there.")));
        showEditLook(m_visit.shown().saveRefused());
        // Its chapter is gone: another one of the bank can be typed.
        openChapterField();
        return;
    }
    // Filed under the chapter row found above, and numbered inside the change that
    // stores it: another program may have added a question since New (or be adding
    // one now), and numbers stay unique.
    data::Premise premise;
    QString error;
    bool saved = contents::readChapterRowPremise(QVR1D, listed, QStringLiteral("the question was not saved"),
                                                 &premise, &error);
    saved = saved && data::inOneTransaction(
                         QVR1D, premise,
                         [&](data::Transaction &change, QString *why) {
                             if (!numberNewQuestion(listed)) {
                                 *why = QVR1D.lastError();
                                 return false;
                             }
                             QList<QPair<QString, QString>> row = questions::fieldRow(*this, kNewColumns);
                             for (auto &[column, value] : row) {
                                 if (column == QLatin1String("Chapter"))
                                     value = listed;
                             }
                             if (change.insert(QStringLiteral("Questions"), row))
                                 return true;
                             *why = QVR1D.lastError();
                             return false;
                         },
                         &error);
    // A question that was not stored stays on screen, still new, so nothing typed is lost.
    if (!saved && premise.broken()) {
        platform::dialogs().notice(afterHeldNotice(error));
        showEditLook(m_visit.shown().saveRefused());
        openChapterField();
        return;
    }
    if (!stored(saved, QStringLiteral("The question"), error))
        return;
    frmContents::markersChanged(); // one more question in the statistics
    m_visit.scope().keepNotes(text(u"txtNotes"));
    showScope();
    showEditLook(m_visit.shown().saved());

    // A visit whose chapter is gone goes on in the chapter the question was saved in.
    if (m_visit.scope().chapter().trimmed().isEmpty()) {
        chooseVisitChapter(listed);
        refillChapterBox();
    }
    // While the whole bank is studied it is reloaded: no chapter is named "All". A
    // read the bank refused (told) leaves the set as it was; the question is stored.
    replaceSet(data::statements::chapterOrAll(m_visit.scope().chapter()));
    rs.moveLast();
    UpdateDisplay();
    countWholeBank();

    // The new question is the set's last; the marks cursor follows the position.
    showPlace(rs.recordCount() - 1);
}
