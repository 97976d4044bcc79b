#include "study/frm_main.h"

#include "data/row_writes.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QAbstractButton>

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
    if (!m_visit.rowReadForShow() && rs.hasCurrentRow()) {
        // The roads that moved rs themselves keep their position text and marks.
        read = landNear(rs.position(), false) != Landed::Refused;
    }
    m_visit.rowShown();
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

void frmMain::clearAnswerWidgets(bool keepVerdict)
{
    if (QWidget *option = control(u"optA"))
        platform::clearRadioGroup(option->parentWidget());
    setControlVisible(u"txtAnswer", false);
    if (!keepVerdict)
        setControlVisible(u"txtSA", false);
    setRadios(QChar());
}

void frmMain::showQuestionAids(bool readAloud)
{
    const study::AidButtons aids = m_visit.shown().aidButtons();
    setControlVisible(u"cmdTeach2", aids.teach);
    if (const auto *speak = ctl<QAbstractButton>(u"chkSpeak"); readAloud && speak && speak->isChecked())
        press(u"cmdRead");
    setControlVisible(u"Canvas4", false);
    setControlVisible(u"cmdPicture", aids.picture);
    setControlVisible(u"mov1", false);
    setControlVisible(u"cmdVideo", aids.video);
}

bool frmMain::showMovedTo(int row, int step, const QString &what)
{
    switch (moveToQuestion(row, step, what)) {
    case Landed::Refused:
        return false;
    case Landed::Yes:
        UpdateDisplay();
        break;
    case Landed::NoneLeft:
        break;
    }
    return true;
}

frmMain::Landed frmMain::moveToQuestion(int row, int step, const QString &what, bool place, bool orBefore)
{
    const study::Landing landing = m_visit.set().land(row, step, place, orBefore);
    if (landing.result == Landed::Refused) {
        // Told once; what was found gone is found again by the next move.
        platform::wasRead(false, what, landing.refusal);
        return Landed::Refused;
    }
    if (rs.recordCount() == 0) {
        // Every question left was found deleted on the way: the visit ends as a look
        // that finds nothing left ends it.
        leaveOnEmptySet(landing.notice);
        return Landed::NoneLeft;
    }
    if (!landing.notice.isEmpty())
        showLeftOut(landing.notice);
    if (landing.result == Landed::Yes) {
        if (landing.placeAgain)
            placeSet();
        m_visit.rowRead();
    }
    return landing.result;
}

void frmMain::placeSet()
{
    const study::SetPlace place = m_visit.set().place(QVR1D);
    setText(u"txtSet", place.position);
    setText(u"txtCount", place.count);
    setText(u"txtKey", place.key);
    setText(u"lblX", countedMark());
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1")) {
        progress->setRawMaximum(place.progressMaximum);
        progress->setRawValue(place.progressValue);
    }
}

bool frmMain::countedHere() const
{
    return rs.hasCurrentRow() &&
           m_visit.answers().counted().contains(rs.table(), rs.field(QStringLiteral("ID")).toLongLong());
}

QString frmMain::countedMark() const
{
    return countedHere() ? QStringLiteral("X") : QString();
}

frmMain::Landed frmMain::landNear(int row, bool place)
{
    return moveToQuestion(row, +1, QStringLiteral("The question"), place, true);
}

bool frmMain::readPlace(int row)
{
    if (rs.recordCount() == 0)
        return true;
    if (landNear(std::clamp(row, 0, rs.recordCount() - 1), true) != Landed::Refused)
        return true;
    backToShownSet();
    return false;
}

void frmMain::showPlace(int row)
{
    if (readPlace(row)) {
        markCountedQuestions();
        placeSet();
        UpdateDisplay();
    }
}

bool frmMain::markCountedQuestions(bool forgetLeft)
{
    QString error;
    const bool ok = m_visit.set().markCounted(QVR1D, m_visit.answers().counted(), forgetLeft, &error);
    return stored(ok, platform::plural(QStringLiteral("The counted marks of this set")), error);
}

void frmMain::showCounters()
{
    const study::Counters &counters = m_visit.answers().counters();
    setText(u"txtCorrect", counters.right);
    setText(u"txtIncorrect", counters.wrong);
    setText(u"txtCount1", counters.answered);
    setText(u"txtScore", counters.score);
}

void frmMain::forgetShownAnswer()
{
    clearAnswerWidgets(false);
    showQuestionAids(false);
}

void frmMain::showLeftOut(const QString &notice)
{
    markCountedQuestions(true);
    placeSet();
    countWholeBank();
    tellFromLook(notice);
}

void frmMain::leaveOutOfSet(const std::vector<int> &rows)
{
    showLeftOut(m_visit.set().leaveOut(rows));
}

void frmMain::countWholeBank()
{
    m_visit.countBank(QVR1D);
    showScope();
}

void frmMain::backToShownSet()
{
    rs = m_visit.shown().version();
    placeSet();
}

QStringList frmMain::answeredTexts() const
{
    QStringList texts;
    for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtAnswer", u"txtImage"})
        texts.append(text(field));
    return texts;
}

namespace {

// The list shows picks: the model only removes rows and appends them (and renames
// one in place), so the rows that stay keep their selection.
void showList(platform::ListBox &list, const QList<study::ChapterPicks::Pick> &picks)
{
    int row = 0;
    while (row < list.rowCount()) {
        QTreeWidgetItem *item = list.topLevelItem(row);
        const QVariant id = item->data(0, Qt::UserRole);
        if (row < picks.size() && id.isValid() && id.toLongLong() == picks.at(row).row) {
            if (item->text(0) != picks.at(row).name)
                item->setText(0, picks.at(row).name);
            ++row;
        } else {
            list.removeRow(row);
        }
    }
    for (; row < picks.size(); ++row) {
        list.addRow(picks.at(row).name);
        if (QTreeWidgetItem *item = list.topLevelItem(list.rowCount() - 1))
            item->setData(0, Qt::UserRole, picks.at(row).row);
    }
}

} // namespace

void frmMain::showPicks()
{
    if (auto *available = ctl<platform::ListBox>(u"List11"))
        showList(*available, m_visit.picks().available());
    if (auto *chosen = ctl<platform::ListBox>(u"List12"))
        showList(*chosen, m_visit.picks().chosen());
    setText(u"txtCount2", m_visit.picks().countText());
    setText(u"txtList", m_visit.picks().selected());
}
