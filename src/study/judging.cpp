#include "study/frm_main.h"

#include <QRadioButton>

namespace {

// Writes the given marker fields into the current row, each field first.
bool writeMarkers(frmMain &w, std::initializer_list<std::pair<const char16_t *, QString>> markers)
{
    bool ok = w.rs.edit();
    for (const auto &[field, value] : markers) {
        w.setText(field, value);
        // Columns are named after their field without "txt" ("txtSnoop" -> "Snoop").
        ok = ok && w.rs.setField(QStringView(field).mid(3).toString(), w.text(field).trimmed());
    }
    ok = ok && w.rs.update();
    if (!ok)
        return w.stored(false, QStringLiteral("The answer"), w.rs.lastError());
    return w.stored(w.QVR1D.commit(), QStringLiteral("The answer"), w.QVR1D);
}

} // namespace

void frmMain::judge(QChar letter)
{
    if (m_judging)
        return;
    m_judging = true;
    if (auto *option = ctl<QRadioButton>(QStringLiteral("opt") + letter))
        option->setChecked(true);

    // With no current row there is no question to judge or to count.
    if (rs.atEnd()) {
        m_judging = false;
        return;
    }
    // While a new question is typed, rs still stands on the question shown
    // before it: that row must not take markers for an answer it never got.
    bool writeRow = !newQuestionPending() && standsOnShownQuestion();
    const bool uncounted = text(u"lblX").isEmpty();

    if (text(u"txtAnswer").compare(QString(letter), Qt::CaseInsensitive) == 0) {
        if (uncounted)
            setText(u"txtCorrect", study::incremented(text(u"txtCorrect")));
        setText(u"txtSA", QStringLiteral("Correct"));
        if (writeRow)
            writeRow = writeMarkers(*this, {{u"txtX", QString()}});
    } else {
        setText(u"txtSA", QStringLiteral("Incorrect"));
        if (uncounted)
            setText(u"txtIncorrect", study::incremented(text(u"txtIncorrect")));
        if (writeRow)
            writeRow = writeMarkers(*this, {{u"txtX", QStringLiteral("X")},
                                            {u"txtElephant", QStringLiteral("X")},
                                            {u"txtE", QStringLiteral("X")}});
    }
    // After a failed write one notice is enough.
    if (writeRow)
        writeMarkers(*this, {{u"txtSnoop", QString(letter)}, {u"txtRemember", QStringLiteral("X")}});

    m_judging = false;
    if (currentMode() != study::AnswerMode::UseAnswerButton)
        press(u"cmdAnswer2");
}

void frmMain::optA_Action()
{
    judge(u'A');
}
void frmMain::optB_Action()
{
    judge(u'B');
}
void frmMain::optC_Action()
{
    judge(u'C');
}
void frmMain::optD_Action()
{
    judge(u'D');
}
