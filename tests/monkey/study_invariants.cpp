#include "monkey/study_invariants.h"

#include "data/values.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "study/set_rules.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>

namespace monkey {

namespace {

constexpr const char16_t *kWaysOn[] = {u"cmdNext", u"cmdPrevious", u"cmdFirst", u"cmdLast", u"cmdExit"};

// Enabled and shown within its window: the student can press it.
bool pressable(const frmMain &w, QStringView name)
{
    const QWidget *button = w.control(name);
    return button && button->isVisibleTo(&w) && button->isEnabled();
}

int counted(const frmMain &w)
{
    int sum = 0;
    for (auto counter : {u"txtCorrect", u"txtIncorrect", u"txtCount1"})
        sum += w.text(counter).toInt();
    return sum;
}

} // namespace

StudyState studyState()
{
    const frmMain *w = platform::existing<frmMain>();
    return w ? StudyState{counted(*w), w->standsOnShownQuestion()} : StudyState{};
}

QList<Breach> studyWindowBreaches(const StudyState &before)
{
    QList<Breach> breaches;
    const frmMain *w = platform::existing<frmMain>();
    if (!w)
        return breaches;
    if (counted(*w) > before.counted && !before.shown && !w->standsOnShownQuestion())
        breaches.append({QStringLiteral("count"),
                         QStringLiteral("an answer was counted while no question was on screen")});
    if (w->isVisible() && !w->setMayNotMove() && !QApplication::activeModalWidget() &&
        std::none_of(std::begin(kWaysOn), std::end(kWaysOn),
                     [w](const char16_t *name) { return pressable(*w, name); })) {
        QStringList states;
        for (const char16_t *name : kWaysOn) {
            const QWidget *button = w->control(name);
            states << QStringView(name).toString() +
                          (button && button->isVisibleTo(w) ? QString() : QStringLiteral(" hidden")) +
                          (button && button->isEnabled() ? QString() : QStringLiteral(" disabled"));
        }
        breaches.append({QStringLiteral("way on"),
                         QStringLiteral("nothing is typed, yet no move and no Exit can be pressed (%1; %2)")
                             .arg(states.join(QStringLiteral(", ")), w->text(u"lblState"))});
    }
    if (w->rs.recordCount() > 0) {
        bool setOk = false;
        bool countOk = false;
        const int position = w->text(u"txtSet").toInt(&setOk);
        const int count = w->text(u"txtCount").toInt(&countOk);
        if (!setOk || !countOk || position < 1 || position > count)
            breaches.append({QStringLiteral("position"),
                             QStringLiteral("the study window stands at position \"%1\" of a set of \"%2\"")
                                 .arg(w->text(u"txtSet"), w->text(u"txtCount"))});
    }
    if (w->isVisible() && w->setMayNotMove()) {
        const QStringView store = w->newQuestionPending() ? u"cmdSave" : u"cmdSave2";
        if (!pressable(*w, u"cmdExit") && !pressable(*w, store))
            breaches.append(
                {QStringLiteral("way out"),
                 QStringLiteral("typing waits to be stored, yet neither Exit nor %1 can be pressed")
                     .arg(w->newQuestionPending() ? QStringLiteral("Save") : QStringLiteral("Update"))});
    }
    return breaches;
}

namespace {

QString countedQuestion(const frmMain &w)
{
    return w.standsOnShownQuestion() ? w.shownTable() + QLatin1Char('/') + w.shownId() : QString();
}

// The set's table and its IDs in order.
QStringList setPrint(const frmMain &w)
{
    QStringList out{w.rs.table()};
    data::RecordSet rows = w.rs;
    if (rows.hasColumn(QStringLiteral("ID")))
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext())
            out << rows.field(QStringLiteral("ID"));
    return out;
}

// The rows of now are those of before with some left out, in the same order.
bool onlyLeftOut(const QStringList &before, const QStringList &now)
{
    if (before.isEmpty() || now.isEmpty() || before.first() != now.first() || now.size() > before.size())
        return false;
    qsizetype at = 1;
    for (qsizetype i = 1; i < now.size(); ++i) {
        while (at < before.size() && before[at] != now[i])
            ++at;
        if (at == before.size())
            return false;
        ++at;
    }
    return true;
}

// How many sets the window began counting anew since it opened.
int setsBegun(const frmMain *w)
{
    return w ? w->property("countedSetsBegun").toInt() : 0;
}

// Whether the bank holds no question of the chapter, matched as the program's
// statements match a chapter: its whole name, upper-cased (ASCII letters only).
bool chapterHoldsNone(data::Database &bank, const QString &chapter)
{
    const data::RecordSet held =
        bank.select(QStringLiteral("select count(*) from Questions where upper(Chapter) = ?"),
                    {data::upperAscii(chapter)});
    return bank.lastError().isEmpty() && held.field(0).toInt() == 0;
}

} // namespace

void CountWatch::beginAnew(const frmMain *w)
{
    m_window = w;
    m_counted.clear();
    m_set = w ? setPrint(*w) : QStringList();
    m_setsBegun = setsBegun(w);
}

void CountWatch::before()
{
    const frmMain *w = platform::existing<frmMain>();
    m_count = w ? w->text(u"txtCount1").toInt() : 0;
    m_shown = w ? countedQuestion(*w) : QString();
}

QList<Breach> CountWatch::after(bool panelAnswered)
{
    const frmMain *w = platform::existing<frmMain>();
    if (!w || w != m_window) {
        beginAnew(w);
        return {};
    }
    const QStringList set = setPrint(*w);
    if (!onlyLeftOut(m_set, set) || setsBegun(w) != m_setsBegun) {
        beginAnew(w);
        return {};
    }
    m_set = set;
    const int rise = w->text(u"txtCount1").toInt() - m_count;
    if (rise == 0 || panelAnswered)
        return {};
    if (rise != 1 || m_shown.isEmpty()) {
        // Counters set anew (a resume, a chapter chosen): so are the positions.
        m_counted.clear();
        return {};
    }
    if (!m_counted.contains(m_shown)) {
        m_counted.insert(m_shown);
        return {};
    }
    return {{QStringLiteral("counted twice"),
             QStringLiteral("the answer to question %1 was counted again in the same set (Count %2 for %3 "
                            "questions counted)")
                 .arg(m_shown, w->text(u"txtCount1"))
                 .arg(m_counted.size())}};
}

void VisitWatch::before()
{
    const frmMain *w = platform::existing<frmMain>();
    m_count = w ? w->text(u"txtCount1").toInt() : 0;
    m_shown = w ? countedQuestion(*w) : QString();
    m_setIds.clear();
    m_chapter = w ? w->text(u"txtK").trimmed() : QString();
    m_setsBegun = setsBegun(w);
    if (w && w->isVisible() && w->rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0)
        m_setIds = setPrint(*w).mid(1);
    // A random test of no questions is a set the student asked to be empty.
    const frmInput *prompt = platform::existing<frmInput>();
    m_drawOfNone = prompt && prompt->isVisible() &&
                   (prompt->text(u"txtTrace") == QLatin1String("1") ||
                    prompt->text(u"txtTrace") == QLatin1String("2")) &&
                   !prompt->text(u"txtInput").isEmpty() &&
                   study::sets::countFromText(prompt->text(u"txtInput")) == 0;
    // The program sets the box's text with its signals blocked: a text the box tells is
    // the student's, chosen in its list or typed.
    m_boxText.clear();
    QObject::disconnect(m_boxWatch);
    if (auto *box = w ? qobject_cast<QComboBox *>(w->control(u"cmb1")) : nullptr)
        m_boxWatch = QObject::connect(box, &QComboBox::editTextChanged, box,
                                      [this](const QString &text) { m_boxText = text; });
}

QList<Breach> VisitWatch::after(data::Database &bank, bool panelAnswered, bool studyInput, bool deleted)
{
    QList<Breach> out;
    const frmMain *w = platform::existing<frmMain>();
    QObject::disconnect(m_boxWatch);
    // A chapter the student chose or typed that holds no questions is another set, even
    // under a name that differs from the visit's only in blanks, or the visit's own name
    // while a set of other questions was studied (a drill over the whole bank keeps it).
    const bool sameChapter = w && w->text(u"txtK").trimmed().compare(m_chapter, Qt::CaseInsensitive) == 0;
    const QString visit = w ? w->text(u"txtK") : QString();
    const bool choseEmptyChapter =
        !m_boxText.isNull() && m_boxText == visit && !data::isAll(visit) && chapterHoldsNone(bank, visit);
    const frmInput *prompt = platform::existing<frmInput>();
    const bool drewNone = m_drawOfNone && !(prompt && prompt->isVisible());
    // A delete leaves the set as the visit's chapter read again, whatever set it was
    // given in (a review set, a drill over the whole bank): a chapter it emptied is an
    // empty set however many questions of the set before the bank still holds.
    const bool deletedChapterEmpty = deleted && chapterHoldsNone(bank, visit);
    if (w && w->isVisible() && w->rs.recordCount() == 0 && !m_setIds.isEmpty() && sameChapter &&
        !choseEmptyChapter && !drewNone && !deletedChapterEmpty) {
        const data::RecordSet held =
            bank.select(QStringLiteral("select count(*), min(ID) from Questions where ID in (") +
                        m_setIds.join(QLatin1Char(',')) + QLatin1Char(')'));
        if (held.field(0).toInt() > 0)
            out.append(
                {QStringLiteral("empty set"),
                 QStringLiteral("the study window's set of %1 questions is empty now, while the bank still "
                                "holds %2 of them (e.g. ID %3); the chapter label reads \"%4\"")
                     .arg(m_setIds.size())
                     .arg(held.field(0), held.field(1), w->text(u"txtK").left(60))});
    }
    if (!w || !w->isVisible() || w != m_window) {
        m_window = w && w->isVisible() ? w : nullptr;
        m_base = w ? w->text(u"txtCount1").toInt() : 0;
        m_answered.clear();
        return out;
    }
    const int count = w->text(u"txtCount1").toInt();
    if (setsBegun(w) != m_setsBegun) {
        // The window began a new set (a report's, a review set, a level filter...): its
        // counters go on, but each question of the new set counts once more.
        m_base = count;
        m_answered.clear();
        return out;
    }
    const int rise = count - m_count;
    if (rise == 0)
        return out;
    if (panelAnswered || !studyInput || rise != 1 || m_shown.isEmpty()) {
        // Counters set anew (a resume, a chapter chosen, a report that takes the visit over), or
        // the copy panel's Answer, which counts every press by design: the visit is judged from here.
        m_base = count;
        m_answered.clear();
        return out;
    }
    m_answered.insert(m_shown);
    if (count > m_base + m_answered.size())
        out.append(
            {QStringLiteral("visit count"),
             QStringLiteral("Count reads %1 for %2 distinct questions answered in this visit (%3 when it "
                            "began); question %4 was counted again")
                 .arg(count)
                 .arg(m_answered.size())
                 .arg(m_base)
                 .arg(m_shown)});
    return out;
}

} // namespace monkey
