#pragma once

#include "data/change_log.h"
#include "data/record_set.h"
#include "study/bank_follow.h"
#include "study/follow_verdict.h"
#include "study/visit_follow.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

// The reading half of the look at the bank: the visit's set read again by ID (only the
// questions the bank's change log names, when it can say which), and what
// study::followVerdict and Visit::apply are given of it, the bank's chapters read once.
namespace study {

class Visit;

// The set is read again by ID (questions or a saved session's rows), not by its statement.
bool followsById(const data::RecordSet &set);

// What the look read again.
struct SetReadAgain
{
    data::RecordSet old;   // the set as the visit held it
    data::RecordSet fresh; // the rows the bank holds now for its IDs, in set order
    data::ChangesSince changes;
    // When the log could say what changed: only those rows (of old) were read again,
    // and gone those of them the bank no longer holds.
    struct Part
    {
        std::vector<int> rows, gone;
    };
    std::optional<Part> part;
    // The set was read again by ID; otherwise only the visit's chapter follows.
    bool byId = false;
};

// The Chapters row the bank lists under name now (0: none); none when the bank refused
// the look-up.
std::optional<qint64> chapterRowNamed(data::Database &db, const QString &name);

// Reads the visit's set again at the change log's mark it holds: the log first, then
// the rows, so what they hold is at least as new as what it names. False when the bank
// refused the read (db.lastError() says why).
bool readSetAgain(data::Database &db, const Visit &visit, SetReadAgain *read);

// What the verdict is given: the rows before and after (given in part when the log
// named them), the visit's chapter, the bank's chapters (read here: the chapter box
// lists them too), the question on screen and the typing that waits.
FollowInput followInput(data::Database &db, const Visit &visit, const SetReadAgain &read,
                        const FollowAsked &asked);

// What Visit::apply is given besides the verdict: what the window shows.
FollowFacts followFacts(const Visit &visit, const SetReadAgain &read, const FollowInput &in,
                        const FollowVerdict &verdict, const FollowAsked &asked);

} // namespace study
