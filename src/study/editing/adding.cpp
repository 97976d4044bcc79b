#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/services.h"
#include "platform/write_notice.h"

// New and Save: a new question for the chapter being edited. The visit proposes the
// numbers and files the question (study/visit_adding.cpp); the window empties the
// fields, gathers what was typed and shows the outcome.

void frmMain::cmdNew_Action()
{
    const study::NewBegun begun = m_visit.beginNew(QVR1D);
    if (!platform::wasRead(begun.begun(), begun.numbers.unread, begun.numbers.reason))
        return;
    setText(u"txtChapter", begun.chapter);
    setText(u"txtQNUM", begun.numbers.number);
    setText(u"txtCall", begun.numbers.call);
    // The answer given to the question shown before is not the new one's.
    forgetShownAnswer();

    showEditLook(begun.look);
    setControlVisible(u"cmdTeach2", false);

    for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtAnswer"})
        setText(field, QString());
    setText(u"txtRemember", QStringLiteral("R"));
    setText(u"txtLevel", QStringLiteral("1"));
    CallFonts();
    setText(u"txtNotes", begun.notes);

    setText(u"txtCount", data::format0(rs.recordCount()));
    showScope();
    if (QWidget *field = control(u"txtQuestion"))
        field->setFocus();
}

void frmMain::cmdSave_Action()
{
    if (!newQuestionPending())
        return;
    if (!questionFieldsValid(false))
        return;
    study::TypedQuestion typed;
    typed.question = text(u"txtQuestion");
    typed.answer = text(u"txtAnswer");
    typed.a = text(u"txtA");
    typed.b = text(u"txtB");
    typed.c = text(u"txtC");
    typed.d = text(u"txtD");
    typed.chapter = text(u"txtChapter");
    typed.notes = text(u"txtNotes");
    typed.level = text(u"txtLevel");
    const study::NewSaved saved = m_visit.saveNew(QVR1D, typed);

    using Result = study::NewSaved::Result;
    switch (saved.result) {
    case Result::NotNew:
        return;
    case Result::NoChapter:
    case Result::NoSuchChapter:
    case Result::Changed:
        // Still new, with everything typed; the field takes a chapter of the bank.
        platform::dialogs().notice(afterHeldNotice(saved.notice));
        showEditLook(saved.look);
        openChapterField();
        return;
    case Result::ChaptersUnread:
        platform::wasRead(false, saved.unread, saved.reason);
        return;
    case Result::NotStored:
        stored(false, QStringLiteral("The question"), saved.reason);
        return;
    case Result::Saved:
        break;
    }
    frmContents::markersChanged(); // one more question in the statistics
    showScope();
    showEditLook(saved.look);
    if (saved.chapterChosen)
        refillChapterBox();
    if (saved.setUnread)
        platform::wasRead(false, saved.unread, saved.reason);
    UpdateDisplay();
    countWholeBank();
    // The marks cursor follows the position.
    showPlace(saved.row);
}
