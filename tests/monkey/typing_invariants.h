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

class TypingWatch
{
public:
    // What waits before the step; asked is the number of questions put to the student so far.
    void before(int asked);
    // After the step: typing that waited is still on screen, stored in bank, or
    // a question was asked about it ("typing").
    QList<Breach> after(int asked, data::Database &bank) const;

private:
    int m_asked = 0;
    bool m_termsWaited = false;
    QString m_term, m_def; // as typed, in the terminology library
    int m_termRow = -1;    // the library's chosen row then
    bool m_studyWaited = false;
    QString m_question; // as typed, in the study window
    QString m_table;    // where it is stored: Questions, or a saved session's Clone
};

} // namespace monkey
