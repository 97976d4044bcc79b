#include "study/frm_main.h"

#include <QRadioButton>

namespace {

// Writes the given marker fields into the current row, each field first.
void writeMarkers(frmMain &w, std::initializer_list<std::pair<const char16_t *, QString>> markers)
{
    w.rs.edit();
    for (const auto &[field, value] : markers) {
        w.setText(field, value);
        // Columns are named after their field without "txt" ("txtSnoop" -> "Snoop").
        w.rs.setField(QStringView(field).mid(3).toString(), w.text(field).trimmed());
    }
    w.rs.update();
    w.QVR1D.commit();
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
    const bool writeRow = text(u"lblState") != QLatin1String("New");
    const bool uncounted = text(u"lblX").isEmpty();

    if (text(u"txtAnswer").compare(QString(letter), Qt::CaseInsensitive) == 0) {
        if (uncounted)
            setText(u"txtCorrect", study::incremented(text(u"txtCorrect")));
        setText(u"txtSA", QStringLiteral("Correct"));
        if (writeRow)
            writeMarkers(*this, {{u"txtX", QString()}});
    } else {
        setText(u"txtSA", QStringLiteral("Incorrect"));
        if (uncounted)
            setText(u"txtIncorrect", study::incremented(text(u"txtIncorrect")));
        if (writeRow)
            writeMarkers(*this, {{u"txtX", QStringLiteral("X")},
                                 {u"txtElephant", QStringLiteral("X")},
                                 {u"txtE", QStringLiteral("X")}});
    }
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
