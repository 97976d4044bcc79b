#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"

// Update: writes the shown question's fields back into its row, reloads the
// chapter of txtK and returns to the same question by its number.

namespace {

// Columns written by Update, in order, each from its field.
constexpr std::pair<const char *, const char16_t *> kUpdateColumns[] = {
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
    {"Teach", u"txtTeach"},
    {"XX", u"lblX"},
    {"Picture", u"txtImage"},
    {"FF", u"txtLevel"},
};

} // namespace

void frmMain::UnlockStuff()
{
    setControlEnabled(u"cmdNew", true);
    setControlVisible(u"cmdSave", false);
    setControlEnabled(u"cmdSave", false);
    setControlEnabled(u"cmdDelete", true);
    setControlVisible(u"cmdSave2", true);
    setControlEnabled(u"cmdSave2", true);
    for (auto button : {u"cmdFirst", u"cmdPrevious", u"cmdNext", u"cmdLast", u"cmdExit"})
        setControlEnabled(button, true);
}

void frmMain::cmdSave2_Action()
{
    setText(u"txtTemp", text(u"txtNotes"));
    setText(u"lblB", data::format0(data::toInt32(data::val(text(u"txtQNUM")))));

    rs.edit();
    for (const auto &[column, field] : kUpdateColumns)
        rs.setField(QString::fromLatin1(column), text(field).trimmed());
    rs.update();
    QVR1D.commit();

    rs = QVR1D.select(data::statements::chapterSet(text(u"txtK")));
    QWidget *button = control(u"cmdSave2");
    if (button)
        button->setCursor(Qt::WaitCursor);
    rs.moveFirst();
    while (!rs.atEnd() && rs.field(QStringLiteral("QNUM")) != text(u"lblB"))
        rs.moveNext();
    UpdateDisplay();
    if (button)
        button->setCursor(Qt::ArrowCursor);

    UnlockStuff();
    setControlEnabled(u"cmdSave2", false);
    setControlVisible(u"cmdNext", true);
}
