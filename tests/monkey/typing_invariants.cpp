#include "monkey/typing_invariants.h"

#include "data/database.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "terminology/frm_terms.h"

namespace monkey {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + data::EscapeSQLData(text) + QLatin1Char('\'');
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

} // namespace

void TypingWatch::before(int asked)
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
}

QList<Breach> TypingWatch::after(int asked, data::Database &bank) const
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
        const bool onScreen = study && study->setMayNotMove();
        const bool stored = holds(bank, "select exists (select 1 from \"" + m_table +
                                            "\" where Question = " + quoted(m_question) +
                                            " or Question = " + quoted(m_question.trimmed()) + ")");
        if (!onScreen && !stored)
            out.append({QStringLiteral("typing"),
                        QStringLiteral("the question typed in the study window (\"%1\") vanished unstored, "
                                       "unasked")
                            .arg(m_question.left(40))});
    }
    return out;
}

} // namespace monkey
