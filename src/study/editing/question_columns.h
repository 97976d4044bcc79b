#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <span>
#include <utility>

namespace platform {
class Form;
}

// Which editing field fills which column of a question row. Every writer of a
// question (Update, the older Update, Save of a new one, a saved session) takes
// the same first columns and adds its own after them.
namespace questions {

using FieldColumn = std::pair<const char *, const char16_t *>;

inline constexpr FieldColumn kQuestionColumns[] = {
    {"Question", u"txtQuestion"},
    {"Answer", u"txtAnswer"},
    {"QNUM", u"txtQNUM"},
    {"Call", u"txtCall"},
    {"A", u"txtA"},
    {"B", u"txtB"},
    {"C", u"txtC"},
    {"D", u"txtD"},
    {"Chapter", u"txtChapter"},
    {"Memo", u"txtNotes"},
};

// Each question column, then each of more, with its field's trimmed text, in that
// order; a column of more without a field is left empty for the caller to fill.
QList<QPair<QString, QString>> fieldRow(const platform::Form &form, std::span<const FieldColumn> more);

} // namespace questions
