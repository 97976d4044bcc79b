#pragma once

#include "study/follow_verdict.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// What the study window does once the set was read again and study::followVerdict
// said what the rows mean: the one notice, whether the set takes the rows as stored
// now, whether the visit ends, what becomes of the typing that waits, where the set
// stands, how the question is shown and which fields are written. One policy for
// another program's change and this program's own chapter changes alike.
namespace study {

// A question's place as the fields txtChapter, txtQNUM and txtCall show it.
struct Place
{
    QString chapter, qnum, call;
};

// What the window knows besides the verdict.
struct FollowFacts
{
    // The set was read again by ID; otherwise only the visit's chapter follows.
    bool setReadAgain = false;
    int setSize = 0; // the rows of the set before
    OwnChange own = OwnChange::None;
    QString ownSource; // the chapter this program's own change was made on
    // The first row gone as the set held it (its QNUM and chapter name the notice).
    Place firstGone;
    Typing typing = Typing::None; // as the verdict was given it
    // New was pressed (typed into or not): the place fields hold the new question's.
    bool newQuestionBegun = false;
    // The place fields as they read now, the shown question's place as it was shown
    // (empty when none is), and as the bank holds it now.
    Place onScreen, shownThen, shownNow;
    // The shown question's answer markers as stored now, in kMarkerFields' order.
    QStringList markersNow;
};

struct FieldText
{
    QString field, text;
};

struct FollowPlan
{
    // The visit's chapter now (txtK and its Chapters row), when the verdict follows it.
    std::optional<ChapterRow> visitChapter;
    // The Chapter field's new text, written before anything else is shown.
    std::optional<QString> typingChapter;

    enum class Set {
        Unread,   // not read again: only the chapter follows, the set is shown where it stands
        Replaced, // the set takes the rows as stored now, less the rows gone
        Kept,     // the set keeps the versions it holds, less the rows gone: Update asks
    };
    Set set = Set::Unread;
    // One notice for all that left the set; empty: none.
    QString notice;
    // Nothing is left: the visit ends as Exit ends it, telling the notice.
    bool endsVisit = false;
    // The typing's fate. A visit that ends keeps waiting typing as a new question
    // (BecomesNew) when the student stays.
    FollowVerdict::TypingFate typing = FollowVerdict::TypingFate::None;
    bool chapterFieldOpens = false;
    // The row of the set to stand on; with standsOnTypedOver, on the question typed
    // over (or shown before New) where the set still holds it, else on row.
    int row = 0;
    bool standsOnTypedOver = false;

    enum class Show {
        Place,    // the place in the set shown anew, the question's texts as on screen
        AsStored, // the question at row shown as stored now; an answer given before is not judged
    };
    Show show = Show::Place;
    // The fields written, in order, with the row stood on (shown question's) values.
    std::vector<FieldText> fields;
    // The shown version is now the set's row stood on: Update compares with it.
    bool shownFollows = false;
};

// The answer markers UpdateDisplay puts into hidden fields, with their columns: they
// follow another copy's answer to the question on screen, which changes nothing the
// student sees.
inline constexpr std::pair<const char16_t *, const char *> kMarkerFields[] = {{u"txtX", "X"},
                                                                              {u"txtElephant", "Elephant"},
                                                                              {u"txtE", "E"},
                                                                              {u"txtSnoop", "Snoop"},
                                                                              {u"txtRemember", "Remember"}};

// The one notice of questions another program deleted from the set: the first by its
// number and chapter, and how many more.
QString deletedQuestionsNotice(const QString &number, const QString &chapter, int count);

} // namespace study
