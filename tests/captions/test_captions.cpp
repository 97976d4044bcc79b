#include "app/frm_about.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QLabel>

using namespace platform;

namespace {

// The labels whose text does not fit inside them at their own font, as
// "name (text needs WxH, has WxH)".
QString clippedLabels(const QWidget &window)
{
    QStringList clipped;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->objectName().isEmpty())
            continue;
        // A final line break draws nothing: it cannot be cut off.
        QString text = label->text();
        while (text.endsWith(u'\n'))
            text.chop(1);
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // Laid out in a room as wide as the label's but without a floor.
        const QRect needs = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
        if (needs.width() > room.width() || needs.height() > room.height())
            clipped.append(QStringLiteral("%1 (text needs %2x%3, has %4x%5)")
                               .arg(label->objectName())
                               .arg(needs.width())
                               .arg(needs.height())
                               .arg(room.width())
                               .arg(room.height()));
    }
    return clipped.join(u", ");
}

} // namespace

// Captions are shown whole at the program's font: none loses its last letters
// or a wrapped line.
class TestCaptions : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init()
    {
        m_program.begin();
        m_program.makeProgramFolder(bankgen::sampleBank());
    }
    void cleanup() { m_program.end(); }

    void tableOfContents() { QCOMPARE(clippedLabels(form<frmContents>()), QString()); }
    void aboutWindow() { QCOMPARE(clippedLabels(form<frmAbout>()), QString()); }
    void startWindow() { QCOMPARE(clippedLabels(form<frmSplash>()), QString()); }
};

STUDIARY_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
