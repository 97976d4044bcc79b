#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"

#include <QRadioButton>

// The Answer button of the copy-to-chapter panel: stores the shown question
// through Update, then judges and counts it on every press.

namespace {

struct Marker
{
    const char16_t *field;
    const char *column;
    const char *value;
};

} // namespace

void frmMain::cmdAnswer_Action()
{
    platform::speech().speak(QStringLiteral(" "), true);
    // Update looks the question up again by chapter and number, which can land
    // on another row or on none; the markers belong to the row shown now.
    const QString table = rs.table();
    const QString shownId = rs.atEnd() ? QString() : rs.field(QStringLiteral("ID"));

    setText(u"lblX", QStringLiteral("X"));
    setControlEnabled(u"cmdSave2", true);
    press(u"cmdSave2");
    setControlEnabled(u"cmdSave", false);

    data::RecordSet ownRow;
    data::RecordSet *row = &rs;
    if (rs.atEnd() || rs.table() != table || rs.field(QStringLiteral("ID")) != shownId) {
        if (!table.isEmpty() && !shownId.isEmpty())
            ownRow = QVR1D.select(study::sets::rowById(table, shownId));
        row = &ownRow;
    }
    auto store = [&](std::initializer_list<Marker> markers) {
        row->edit();
        for (const Marker &m : markers) {
            setText(m.field, QString::fromLatin1(m.value));
            row->setField(QString::fromLatin1(m.column), text(m.field).trimmed());
        }
        row->update();
        QVR1D.commit();
    };

    store({{u"txtRemember", "Remember", "X"}});

    // Judged against the answered row's own letter (Update stored the shown one there).
    const QString correct = row->field(QStringLiteral("Answer"));
    bool chosen = false;
    for (const char letter : {'A', 'B', 'C', 'D'}) {
        const QString option = QStringLiteral("opt") + QLatin1Char(letter);
        const auto *radio = ctl<QRadioButton>(option);
        if (!radio || !radio->isChecked())
            continue;
        chosen = true;
        const QString l(QLatin1Char{letter});
        if (QString::compare(correct, l, Qt::CaseInsensitive) == 0) {
            setText(u"txtSA", QStringLiteral("Correct"));
            setText(u"txtCorrect", study::incremented(text(u"txtCorrect")));
            store({{u"txtX", "X", ""}});
        } else {
            setText(u"txtSA", QStringLiteral("Incorrect"));
            setText(u"txtIncorrect", study::incremented(text(u"txtIncorrect")));
            store({{u"txtX", "X", "X"}, {u"txtElephant", "Elephant", "X"}, {u"txtE", "E", "X"}});
        }
        const QByteArray value = l.toLatin1();
        store({{u"txtSnoop", "Snoop", value.constData()}});
    }
    // Nothing chosen: an earlier question's verdict is neither shown nor spoken.
    if (!chosen)
        setText(u"txtSA", QString());

    const study::AnswerMode mode = currentMode();
    if (study::revealsAnswer(mode)) {
        setControlVisible(u"txtAnswer", true);
        setControlVisible(u"txtSA", true);
    }
    // The panel counts on every press and never marks the position.
    countAnswered();
    moveOnAndSpeak(mode);
}
