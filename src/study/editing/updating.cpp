#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"

// Update: writes the shown question's fields back into its row, reloads the
// chapter of txtK and returns to the same question by its number. Delete
// removes the shown question and numbers its chapter 1..N again.

namespace {

using Column = std::pair<const char *, const char16_t *>;

// Columns written by Update, in order, each from its field.
constexpr Column kUpdateColumns[] = {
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

// The font panel's older Update writes the marker in place of teach text,
// counted mark, picture and level.
constexpr Column kOlderUpdateColumns[] = {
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
    {"Remember", u"txtRemember"},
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

bool frmMain::storeShownQuestion(std::span<const std::pair<const char *, const char16_t *>> columns,
                                 QStringView button)
{
    // While a new question is typed, rs still stands on the question shown
    // before: writing the new fields there would overwrite that question. Save
    // stores the new one.
    if (editStateIs(QLatin1String("New")))
        return false;
    setText(u"lblB", data::format0(data::toInt32(data::val(text(u"txtQNUM")))));

    rs.edit();
    for (const auto &[column, field] : columns)
        rs.setField(QString::fromLatin1(column), text(field).trimmed());
    rs.update();
    QVR1D.commit();

    // The whole bank is reloaded while it is studied (no chapter is named
    // "All"); a question number is unique only within a chapter, so there the
    // question is found by its bank number.
    const bool all = data::isAll(text(u"txtK"));
    const QString key = all ? QStringLiteral("Call") : QStringLiteral("QNUM");
    const QString wanted = all ? text(u"txtCall").trimmed() : text(u"lblB");
    rs = QVR1D.select(data::statements::chapterOrAll(text(u"txtK")));
    QWidget *pressed = control(button);
    if (pressed)
        pressed->setCursor(Qt::WaitCursor);
    rs.moveFirst();
    while (!rs.atEnd() && rs.field(key) != wanted)
        rs.moveNext();
    // A number that no row bears leaves the last question shown rather than empty fields.
    if (rs.atEnd())
        rs.moveLast();
    UpdateDisplay();
    if (pressed)
        pressed->setCursor(Qt::ArrowCursor);

    UnlockStuff();
    setControlEnabled(u"cmdSave2", false);
    setControlVisible(u"cmdNext", true);
    return true;
}

void frmMain::cmdSave2_Action()
{
    if (editStateIs(QLatin1String("New")))
        return;
    setText(u"txtTemp", text(u"txtNotes"));
    storeShownQuestion(kUpdateColumns, u"cmdSave2");
}

void frmMain::cmdUpdate_Action()
{
    storeShownQuestion(kOlderUpdateColumns, u"cmdUpdate");
}

void frmMain::cmdUpdateDatabase_Action()
{
    if (editStateIs(QLatin1String("New")))
        return;
    setText(u"txtTemp", text(u"txtNotes"));
    if (storeShownQuestion(kUpdateColumns, u"cmdUpdateDatabase"))
        press(u"cmdLast");
}

void frmMain::cmdDelete_Action()
{
    if (platform::dialogs().confirm(QStringLiteral("Do you really want to delete this question? ")))
        deleteShownQuestion();

    if (!text(u"txtChapter").isEmpty())
        return;
    if (platform::dialogs().confirm(QStringLiteral("There are no questions in Chapter ") + text(u"txtK") +
                                    QStringLiteral(", would you like to add some?"))) {
        setText(u"txtChapter", text(u"txtK"));
        press(u"cmdNew");
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
    } else {
        platform::form<frmContents>().show();
        closeWindow();
    }
}

void frmMain::deleteShownQuestion()
{
    const QString chapterOfQuestion = rs.field(QStringLiteral("Chapter"));
    rs.deleteRecord();
    QVR1D.commit();

    const bool all = data::isAll(text(u"txtK"));
    if (all) {
        // The whole bank is no chapter: the deleted question's own chapter is numbered again.
        data::RecordSet chapter = QVR1D.select(data::statements::chapterSet(chapterOfQuestion));
        for (int n = 1; !chapter.atEnd(); ++n, chapter.moveNext()) {
            chapter.edit();
            chapter.setField(QStringLiteral("QNUM"), data::format0(n));
            chapter.update();
            QVR1D.commit();
        }
        ReloadDatabase();
    } else {
        rs = QVR1D.select(data::statements::chapterSet(text(u"txtK")));
        UpdateDisplay();
        for (int n = 1; !rs.atEnd(); ++n, rs.moveNext()) {
            rs.edit();
            setText(u"txtQNUM", data::format0(n));
            rs.setField(QStringLiteral("QNUM"), text(u"txtQNUM").trimmed());
            rs.update();
            QVR1D.commit();
        }
        ReloadChapter();
    }

    // Back to the position shown before the delete.
    const int position = data::toInt32(data::val(text(u"txtSet")));
    rs.moveFirst();
    UpdateDisplay();
    if (position != 0) {
        setText(u"lblB", data::format0(position));
        for (int n = 1; !rs.atEnd(); ++n) {
            setText(u"txtSet", data::format0(n));
            if (text(u"txtSet") == text(u"lblB"))
                break;
            rs.moveNext();
            UpdateDisplay();
        }
        // The deleted question held the last position: its predecessor is shown.
        if (rs.atEnd() && rs.recordCount() > 0) {
            rs.moveLast();
            setText(u"txtSet", data::format0(rs.recordCount()));
        }
    }
    UpdateDisplay();
}
