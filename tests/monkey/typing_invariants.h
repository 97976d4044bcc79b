#pragma once

#include "monkey/bank_invariants.h"

#include <QList>
#include <QString>

namespace data {
class Database;
}

// Typing that waits to be stored is never lost without a word: a definition
// typed in the terminology library, a question typed or edited in the study
// window. Looked at before and after every step of the random-action test.
namespace monkey {

class OtherWriter;

class TypingWatch
{
public:
    // What waits before the step; asked is the number of questions put to the student so far.
    void before(int asked, data::Database &bank, const OtherWriter &other);
    // After the step: typing that waited is still on screen, stored in bank, or
    // a question was asked about it ("typing"). A correction of a question field,
    // however it came (typed, pasted, committed, undone, replaced by the speller), is
    // likewise kept: the same question is still on screen, or the correction is stored,
    // or the student was asked, or it stays on screen as a new question since the
    // question it corrected left the bank ("correction"). Where the question stays on screen and
    // the correction is gone from it, only the student's own editing (keys, typing, a
    // context menu, the Spell Check dialog) may have taken it. inPlaceEditing says
    // whether the step was such editing.
    QList<Breach> after(int asked, data::Database &bank, bool inPlaceEditing) const;

private:
    int m_asked = 0;
    bool m_termsWaited = false;
    QString m_term, m_def; // as typed, in the terminology library
    int m_termRow = -1;    // the library's chosen row then
    bool m_studyWaited = false;
    QString m_question; // as typed, in the study window
    QString m_table;    // where it is stored: Questions, or a saved session's Clone

    struct Correction
    {
        int field = 0; // of kQuestionFields
        QString text;
    };
    QString m_shownQuestion;         // "new" or the ID of the question on screen before the step
    QList<Correction> m_corrections; // fields whose text no stored version of the question held
};

} // namespace monkey
