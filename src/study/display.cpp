#include "study/frm_main.h"

#include "data/values.h"
#include "platform/write_notice.h"

namespace {

struct FieldColumn
{
    const char16_t *field;
    const char *column;
};

// The shown question's fields and the columns that fill them, in filling order.
constexpr FieldColumn kDisplay[] = {
    {u"txtQuestion", "Question"},
    {u"txtA", "A"},
    {u"txtB", "B"},
    {u"txtC", "C"},
    {u"txtD", "D"},
    {u"txtAnswer", "Answer"},
    {u"txtChapter", "Chapter"},
    {u"txtQNUM", "QNUM"},
    {u"txtCall", "Call"},
    {u"txtLevel", "FF"},
    {u"txtNotes", "Memo"},
    {u"txtX", "X"},
    {u"txtElephant", "Elephant"},
    {u"txtE", "E"},
    {u"txtSnoop", "Snoop"},
    {u"txtRemember", "Remember"},
    {u"txtTeach", "Teach"},
    {u"txtImage", "Picture"},
    {u"txtVideo", "Video"},
};

} // namespace

void frmMain::UpdateDisplay()
{
    // The fields now show a stored question (or none): writers target that row. A
    // question whose texts the bank refused is not shown at all, so nothing empty
    // passes for its texts and nothing is written back from the empty fields.
    const bool read = rs.currentRowRead();
    const bool shown = rs.hasCurrentRow() && read;
    m_shownTable = shown ? rs.table() : QString();
    m_shownId = shown ? rs.field(QStringLiteral("ID")) : QString();
    if (AddMode)
        leaveNewQuestion();
    for (const FieldColumn &fc : kDisplay)
        setText(fc.field, read ? rs.field(QLatin1String(fc.column)) : QString());
    setText(u"txtCount", data::format0(rs.recordCount()));
    CallFonts();
    setText(u"lblX", wq.field(QStringLiteral("XX")));
    setText(u"txtKey", wq.field(QStringLiteral("ID")));
    // A saved session brings its own counters and resume number, once.
    if (text(u"txtCloneTell").compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0) {
        setText(u"txtCorrect", rs.field(QStringLiteral("Right")));
        setText(u"txtIncorrect", rs.field(QStringLiteral("Wrong")));
        setText(u"txtScore", rs.field(QStringLiteral("Score")));
        setText(u"txtLastClone", rs.field(QStringLiteral("MarkLast")));
    }
    setText(u"txtCloneTell", QString());
    platform::wasRead(read, QStringLiteral("The question"), rs.lastError());
}
