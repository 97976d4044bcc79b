// The print window's "Terminology Section": the custom vocabulary tests, the
// glossary and the random tests, printed on the print window's page frame.

#include "data/values.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "printing/frm_build.h"
#include "printing/page_frame.h"
#include "terminology/printout_rules.h"

#include <QAbstractButton>

using terminology::Printout;

namespace {

bool ticked(const frmBuild &w, QStringView name)
{
    const auto *box = w.ctl<QAbstractButton>(name);
    return box && box->isChecked();
}

// What a printout reads: the custom test from table Vocab, the others the library.
QString source(Printout printout)
{
    return printout == Printout::CustomTest || printout == Printout::CustomJeopardy
               ? QStringLiteral("The custom vocabulary test")
               : QStringLiteral("The terminology library");
}

// The statement of a random printout takes its count from countField; a count
// that is not a whole number from 1 is refused before anything changes, and so
// is a printout whose entries the bank would not give (a notice says so).
bool selectEntries(frmBuild &w, Printout printout, QStringView countField)
{
    QVariantList parameters;
    if (terminology::rules(printout).random) {
        const std::optional<qint32> count = terminology::randomCount(w.text(countField));
        if (!count) {
            platform::dialogs().notice(QString::fromLatin1(terminology::kNotNumeric));
            if (QWidget *field = w.control(countField))
                field->setFocus();
            return false;
        }
        parameters.append(*count);
    }
    data::RecordSet entries = w.QVR1D.select(terminology::printoutStatement(printout), parameters);
    if (!platform::wasRead(w.QVR1D.lastError().isEmpty(), source(printout), w.QVR1D.lastError()))
        return false;
    if (ticked(w, u"optDefaultTitle"))
        w.setText(u"txtTestTitle", QString::fromLatin1(terminology::rules(printout).defaultTitle));
    w.rs = std::move(entries);
    return true;
}

void print(frmBuild &w, Printout printout, QStringView countField = {})
{
    if (!selectEntries(w, printout, countField))
        return;
    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return;
    const terminology::PrintoutRules rules = terminology::rules(printout);
    printing::PageFrame frame(*surface, w.printLook(),
                              {.reserveLines = rules.reserveLines,
                               .title = [&w] { return w.title(); },
                               .pageBegun = [&w](int page) { w.setText(u"txtP", data::format0(page)); }});
    const bool numbered = ticked(w, u"chkNumbered");
    int item = 0;
    for (w.rs.moveFirst(); !w.rs.atEnd(); w.rs.moveNext()) {
        w.setText(u"txtN", data::format0(++item));
        w.setText(u"txtTerms", w.rs.field(QStringLiteral("Terms")));
        w.setText(u"txtDef", w.rs.field(QStringLiteral("Def")));
        QList<printing::BlockPart> block{
            {.text = terminology::itemLine(printout, w.text(u"txtN"), w.text(u"txtTerms"), w.text(u"txtDef"),
                                           numbered),
             .linesAfter = 1}};
        if (rules.answerLine)
            block.append({.text = terminology::answerLine(),
                          .linesAfter = 1,
                          .wrapWidth = terminology::kAnswerLineWidth});
        frame.printItem(block);
    }
    w.rs.moveFirst();
}

} // namespace

void frmBuild::cmCustomTest_Action()
{
    print(*this, Printout::CustomTest);
}

void frmBuild::cmdCustomJeopardy_Action()
{
    print(*this, Printout::CustomJeopardy);
}

void frmBuild::cmdGlossary_Action()
{
    print(*this, Printout::Glossary);
}

void frmBuild::cmdTermTest_Action()
{
    print(*this, Printout::RandomTest, u"txtRanTest");
}

void frmBuild::cmdRanJep_Action()
{
    print(*this, Printout::RandomJeopardy, u"txtJep");
}
