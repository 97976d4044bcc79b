#include "monkey/typing_invariants.h"
#include "support/record_values.h"

#include "data/database.h"
#include "data/values.h"
#include "monkey/other_writer.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "terminology/frm_terms.h"

namespace monkey {

namespace {

QString quoted(const QString &text)
{
    return testing::quotedText(text);
}

int listRow(const frmTerms *terms)
{
    const auto *list = terms ? terms->ctl<platform::ListBox>(u"List1") : nullptr;
    return list ? list->listIndex() : -1;
}

bool holds(data::Database &bank, const QString &sql)
{
    return bank.select(sql).field(0) == QLatin1String("1");
}

// The question fields, in the order of their columns (and of the other program's versions).
constexpr const char16_t *kQuestionFields[] = {u"txtQuestion", u"txtA", u"txtB",
                                               u"txtC",        u"txtD", u"txtAnswer"};
constexpr const char *kQuestionColumns[] = {"Question", "A", "B", "C", "D", "Answer"};
constexpr int kKey = 5; // shown in either case

// "new" while a new question is typed, else the table and ID of the question on screen.
QString shownQuestion(const frmMain *study)
{
    if (!study)
        return {};
    if (study->newQuestionPending())
        return QStringLiteral("new/") +
               (study->shownTable().isEmpty() ? QStringLiteral("Questions") : study->shownTable());
    return study->shownId().isEmpty() ? QString() : study->shownTable() + QLatin1Char('/') + study->shownId();
}

bool sameText(int field, const QString &a, const QString &b)
{
    return a.compare(b, field == kKey ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// Whether text in field is what the question holds, or held in a version the other program saw.
bool storedVersion(data::Database &bank, const OtherWriter *other, const QString &question, int field,
                   const QString &text)
{
    if (question.startsWith(QLatin1String("new/")))
        return text.isEmpty(); // what New shows
    const QString table = question.section(QLatin1Char('/'), 0, 0);
    const QString id = question.section(QLatin1Char('/'), 1);
    const data::RecordSet row =
        bank.select(QStringLiteral("select \"%1\" from \"%2\" where ID = %3")
                        .arg(QLatin1String(kQuestionColumns[field]), table, quoted(id)));
    if (!row.atEnd() && sameText(field, row.field(0), text))
        return true;
    return other && table.compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0 &&
           (other->wasStored(id.toLongLong(), field, text) ||
            (field == kKey && (other->wasStored(id.toLongLong(), field, text.toUpper()) ||
                               other->wasStored(id.toLongLong(), field, text.toLower()))));
}

// The correction is stored now: in the question's row, or in a row of its table that
// took it (a new question saved, a copy into another chapter).
bool correctionStored(data::Database &bank, const QString &question, int field, const QString &text)
{
    const QString table = question.startsWith(QLatin1String("new/"))
                              ? question.mid(4)
                              : question.section(QLatin1Char('/'), 0, 0);
    const QString compare = field == kKey ? QStringLiteral(" collate nocase") : QString();
    return holds(bank,
                 QStringLiteral("select exists (select 1 from \"%1\" where \"%2\" = %3%5 or \"%2\" = %4%5)")
                     .arg(table, QLatin1String(kQuestionColumns[field]), quoted(text), quoted(text.trimmed()),
                          compare));
}

} // namespace

void TypingWatch::before(int asked, data::Database &bank, const OtherWriter &other)
{
    m_asked = asked;
    const frmTerms *terms = platform::existing<frmTerms>();
    m_termsWaited = terms && terms->typedChangeWaits();
    m_term = m_termsWaited ? terms->text(u"txtTerm") : QString();
    m_def = m_termsWaited ? terms->text(u"txtDef") : QString();
    m_termRow = listRow(terms);
    const frmMain *study = platform::existing<frmMain>();
    // A new question with no text typed yet loses nothing.
    m_question = study && study->setMayNotMove() ? study->text(u"txtQuestion") : QString();
    m_studyWaited = !m_question.trimmed().isEmpty();
    m_table = study && !study->shownTable().isEmpty() ? study->shownTable() : QStringLiteral("Questions");

    m_corrections.clear();
    m_shownQuestion = shownQuestion(study);
    if (m_shownQuestion.isEmpty())
        return;
    for (int field = 0; field < int(std::size(kQuestionFields)); ++field) {
        const QString text = study->text(kQuestionFields[field]);
        if (!storedVersion(bank, &other, m_shownQuestion, field, text))
            m_corrections.append({field, text});
    }
}

QList<Breach> TypingWatch::after(int asked, data::Database &bank, bool inPlaceEditing) const
{
    QList<Breach> out;
    if (asked != m_asked)
        return out; // the student was asked; whatever was answered is the student's
    if (m_termsWaited) {
        const frmTerms *terms = platform::existing<frmTerms>();
        // Still on the same row, the student may have undone the typing in place
        // (Ctrl+Z, in the term or the definition): only a road that left it can lose it.
        const bool onScreen = terms && (terms->typedChangeWaits() || listRow(terms) == m_termRow);
        const bool stored =
            holds(bank, "select exists (select 1 from Terms where terms = " + quoted(m_term.trimmed()) +
                            " and def = " + quoted(m_def.trimmed()) + ")");
        if (!onScreen && !stored)
            out.append({QStringLiteral("typing"),
                        QStringLiteral("the definition typed for \"%1\" vanished unstored, unasked")
                            .arg(m_term.left(40))});
    }
    if (m_studyWaited) {
        const frmMain *study = platform::existing<frmMain>();
        // Taken back by the student's own keys (Delete, Backspace, Ctrl+Z) to the text
        // the question showed: nothing waits any more, and nothing was lost.
        const bool takenBack = inPlaceEditing && study && !study->setMayNotMove() &&
                               shownQuestion(study) == m_shownQuestion &&
                               storedVersion(bank, nullptr, m_shownQuestion, 0, study->text(u"txtQuestion"));
        const bool onScreen = study && (study->setMayNotMove() || takenBack);
        const bool stored = holds(bank, "select exists (select 1 from \"" + m_table +
                                            "\" where Question = " + quoted(m_question) +
                                            " or Question = " + quoted(m_question.trimmed()) + ")");
        if (!onScreen && !stored)
            out.append({QStringLiteral("typing"),
                        QStringLiteral("the question typed in the study window (\"%1\") vanished unstored, "
                                       "unasked")
                            .arg(m_question.left(40))});
    }
    const frmMain *study = platform::existing<frmMain>();
    const bool stillShown = study && shownQuestion(study) == m_shownQuestion;
    // The question typed over left the bank (another program deleted it or its chapter):
    // the typing stays on screen as a new question for Save.
    const bool keptAsNew = study && !stillShown && !m_shownQuestion.startsWith(QLatin1String("new/")) &&
                           study->newQuestionPending() && study->setMayNotMove();
    for (const Correction &c : m_corrections) {
        if (correctionStored(bank, m_shownQuestion, c.field, c.text))
            continue;
        if (keptAsNew && sameText(c.field, study->text(kQuestionFields[c.field]), c.text))
            continue;
        if (stillShown) {
            const QString now = study->text(kQuestionFields[c.field]);
            if (inPlaceEditing || sameText(c.field, now, c.text) ||
                !storedVersion(bank, nullptr, m_shownQuestion, c.field, now))
                continue;
        }
        out.append(
            {QStringLiteral("correction"),
             QStringLiteral("the change of %1 of question %2 (\"%3\") was dropped unstored, unasked")
                 .arg(QStringView(kQuestionFields[c.field]).toString(), m_shownQuestion, c.text.left(40))});
        break;
    }
    return out;
}

} // namespace monkey
