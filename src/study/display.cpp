#include "study/frm_main.h"

#include "data/values.h"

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
};

} // namespace

void frmMain::UpdateDisplay()
{
    // The question as it is stored now, key and numbers with its texts: a road that
    // moved rs itself has it read here, questions deleted since left out on the way.
    bool read = true;
    if (!m_rowReadForDisplay && rs.hasCurrentRow()) {
        // The roads that moved rs themselves keep their position text and marks.
        read = landNear(rs.position(), false) != Landed::Refused;
    }
    m_rowReadForDisplay = false;
    m_visit.answers().questionShown();
    // The fields now show a stored question (or none): writers target that row. A
    // question whose texts the bank refused is not shown at all, so nothing empty
    // passes for its texts, takes an answer or is written back.
    const bool shown = rs.hasCurrentRow() && read;
    // A new question typed is left: a stored one is shown in its place.
    if (const std::optional<study::EditLook> look = m_visit.shown().shownAnother(shown ? &rs : nullptr))
        showEditLook(*look);
    for (const FieldColumn &fc : kDisplay)
        setText(fc.field, shown ? rs.field(QLatin1String(fc.column)) : QString());
    showAids();
    setText(u"txtCount", data::format0(rs.recordCount()));
    CallFonts();
    // Counted or not in this visit: another copy's opening may have cleared the table since.
    setText(u"lblX", countedMark());
    setText(u"txtKey", wq.field(QStringLiteral("ID")));
    // A saved session brings its own counters and resume number, once.
    if (m_visit.scope().sessionOpening()) {
        m_visit.answers().takeSession(rs.field(QStringLiteral("Right")), rs.field(QStringLiteral("Wrong")),
                                      rs.field(QStringLiteral("Score")));
        showCounters();
        m_visit.scope().showSessionRow(rs.field(QStringLiteral("MarkLast")));
    }
    m_visit.scope().questionShown();
    showScope();
}

void frmMain::showAids()
{
    const study::QuestionAids &aids = m_visit.shown().aids();
    setText(u"txtTeach", aids.teach);
    setText(u"txtImage", aids.picture);
    setText(u"txtVideo", aids.video);
}
