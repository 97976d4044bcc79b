#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>

using namespace platform;

namespace {

enum class Labels { White, Black, Gray, Mixed };

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x787D81;

// The labels a skin colours, with their colour in the mixed set.
const struct
{
    const char *name;
    bool whiteWhenMixed;
} kLabels[] = {
    {"staCount", true}, {"staScores", true}, {"staScores2", true}, {"lbl1", true},       {"lbl2", true},
    {"lbl3", true},     {"lbl4", false},     {"lbl5", true},       {"lbl6(1)", false},   {"lbl6(0)", true},
    {"Reset", true},    {"txtChk", true},    {"lblSelect", false}, {"lblSource", false}, {"lblDes", false},
};

QRgb wanted(Labels set, bool whiteWhenMixed)
{
    switch (set) {
    case Labels::White:
        return kWhite;
    case Labels::Black:
        return kBlack;
    case Labels::Gray:
        return kGrey;
    case Labels::Mixed:
        return whiteWhenMixed ? kWhite : kBlack;
    }
    return kBlack;
}

// The labels whose colour differs from the set's, as "label: colour, ...".
QString wrongLabels(const Form &w, Labels set)
{
    QStringList wrong;
    for (const auto &l : kLabels) {
        const QWidget *label = w.control(QString::fromLatin1(l.name));
        const QRgb got = label ? label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF : 0xFF000000;
        if (got != wanted(set, l.whiteWhenMixed))
            wrong.append(
                QStringLiteral("%1: %2").arg(QLatin1String(l.name)).arg(got, 6, 16, QLatin1Char('0')));
    }
    return wrong.join(u", ");
}

// Two wrongly answered questions, so List2 holds four rows; the last test was on the whole bank.
bankgen::Bank skinBank(const QString &skin)
{
    bankgen::Bank bank = bankgen::sampleBank();
    for (int i : {0, 3}) {
        bank.questions[i].x = QStringLiteral("X");
        bank.questions[i].remember = QStringLiteral("X");
    }
    bank.settings.lastChapter = QStringLiteral("All");
    bank.settings.skin = skin;
    return bank;
}

Picture canvasBackdrop(const Form &w)
{
    const auto *canvas = w.ctl<Canvas>(u"Canvas1");
    return canvas ? canvas->backdrop() : nullptr;
}

// The colour of the list's viewport in the middle of row, clear of its text at the right.
QRgb rowColor(const QImage &shot, const ListBox &list, int row)
{
    const QRect r = list.visualItemRect(list.topLevelItem(row)).intersected(shot.rect());
    return shot.pixel(r.right() - 4, r.center().y()) & 0xFFFFFF;
}

// Whether a pixel of exactly color lies inside the text of row.
bool rowHasTextColor(const QImage &shot, const ListBox &list, int row, QRgb color)
{
    const QRect r = list.visualItemRect(list.topLevelItem(row)).intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == color)
                return true;
    return false;
}

} // namespace

class TestContentsSkins : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;

    frmContents &open(const QString &storedSkin = QStringLiteral("Tessarine 2"))
    {
        m_program.makeProgramFolder(skinBank(storedSkin));
        return form<frmContents>();
    }
    QString storedSkin() const { return m_program.cell(QStringLiteral("select skin from Settings1")); }

    // A row picked from the combo's list.
    static void pick(frmContents &w, const QString &skin)
    {
        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
        const int row = skins->findText(skin);
        QVERIFY(row >= 0);
        skins->setCurrentIndex(row);
    }
    // A text typed over the combo's text.
    static void type(frmContents &w, const QString &text)
    {
        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
        skins->clearEditText();
        skins->setEditText(text);
    }

    // Both lists as they look now, with the given rows selected.
    static QImage paintedList(frmContents &w, QStringView list, int selected)
    {
        auto *box = w.ctl<ListBox>(list);
        box->setListIndex(selected);
        return box->viewport()->grab().toImage();
    }

private slots:
    void init()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        m_program.begin();
    }
    void cleanup()
    {
        m_program.end();
        Paths::reset();
    }

    void eachSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("backdrop");
        QTest::addColumn<Labels>("onChange");
        QTest::addColumn<Labels>("atOpening");
        QTest::addColumn<QString>("studyBackdrop");
        QTest::addColumn<uint>("row");
        QTest::addColumn<uint>("selected");
        QTest::addColumn<uint>("text");
        const struct
        {
            const char *skin, *backdrop;
            Labels onChange, atOpening;
            const char *studyBackdrop;
            QRgb row, selected, text;
        } rows[] = {
            {"Sunset", "sunset", Labels::White, Labels::White, "sunset", 0x7F6054, 0xE88831, kWhite},
            {"Beach 1", "beach1", Labels::White, Labels::White, "beach1", 0x51779E, 0x547B8D, kWhite},
            {"Bluff", "Bluff", Labels::White, Labels::White, "Bluff", 0x6C909F, 0x547B8D, kWhite},
            {"Apple", "Apple2", Labels::Black, Labels::Black, "Apple2", 0xDADADA, 0x949494, kBlack},
            {"Tavisel Cherry", "Cherry", Labels::White, Labels::White, "Cherry", 0xEBEBEB, 0xF8F7AD,
             0x505050},
            {"Beach 3", "Beach3", Labels::White, Labels::White, "Beach3", 0x8596A8, 0x547B8D, kWhite},
            {"Breakers", "breakers", Labels::Mixed, Labels::Mixed, "breakers", 0x597261, 0x547B8D, kWhite},
            {"Beach 2", "Beach22", Labels::White, Labels::White, "Beach22", 0x6E97B7, 0xA0A5A9, kWhite},
            {"Beach 4", "Beach4", Labels::Black, Labels::Black, "Beach4", 0x587EA5, 0x547B8D, kWhite},
            {"Dune", "Dune2", Labels::Black, Labels::Black, "Dune3", 0xD6DDE9, 0xB6B8BA, kBlack},
            {"Gray", "Gray", Labels::White, Labels::White, "Gray", 0x9A9FA3, 0xB6B8BA, kWhite},
            {"White", "White", Labels::Black, Labels::Black, "White", 0xFFFFFF, 0xB6B8BA, 0x505050},
            {"Tessarine 1", "Tessarine11", Labels::Gray, Labels::Gray, "Tessarine13", 0xFFFFFF, 0xB6B8BA,
             0x505050},
            {"Fire", "Fire", Labels::White, Labels::White, "Fire", 0x323232, 0xB6B8BA, kWhite},
            {"Tessarine 2", "TessarineNite", Labels::White, Labels::White, "TessarineNite", 0x3C546C,
             0xB6B8BA, kWhite},
        };
        for (const auto &r : rows)
            QTest::newRow(r.skin) << QString::fromLatin1(r.skin) << QString::fromLatin1(r.backdrop)
                                  << r.onChange << r.atOpening << QString::fromLatin1(r.studyBackdrop)
                                  << uint(r.row) << uint(r.selected) << uint(r.text);
    }

    // Picking a skin dresses the window, keeps the name, and the study window
    // opened afterwards wears it too.
    void eachSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, backdrop);
        QFETCH(Labels, onChange);
        QFETCH(QString, studyBackdrop);
        // Start from a skin that differs from every row in backdrop and labels.
        frmContents &w =
            open(skin == QLatin1String("Breakers") ? QStringLiteral("Sunset") : QStringLiteral("Breakers"));
        pick(w, skin);
        QVERIFY(picture(backdrop));
        QCOMPARE(canvasBackdrop(w), picture(backdrop));
        QCOMPARE(wrongLabels(w, onChange), QString());
        QCOMPARE(w.text(u"txtSkin"), skin);
        QCOMPARE(storedSkin(), skin);

        frmMain &study = form<frmMain>();
        QCOMPARE(study.text(u"txtSkin"), skin);
        QCOMPARE(study.backdrop(), picture(studyBackdrop));
    }

    // The next opening applies the stored name by the opening's colours.
    void eachSkinAtTheNextOpening_data() { eachSkin_data(); }
    void eachSkinAtTheNextOpening()
    {
        QFETCH(QString, skin);
        QFETCH(QString, backdrop);
        QFETCH(Labels, atOpening);
        frmContents &w = open(QStringLiteral("Breakers"));
        pick(w, skin);
        testing::ProgramFixture::closeWindows();

        frmContents &again = form<frmContents>();
        QCOMPARE(again.text(u"txtSkin"), skin);
        QCOMPARE(again.text(u"cmbSkin"), skin);
        QCOMPARE(canvasBackdrop(again), picture(backdrop));
        QCOMPARE(wrongLabels(again, atOpening), QString());
    }

    // The rows of both lists as painted: the selected row in its own colour,
    // every other row and the space below the rows in the normal one, the text
    // in the skin's text colour.
    void eachSkinPaintsTheListRows_data() { eachSkin_data(); }
    void eachSkinPaintsTheListRows()
    {
        QFETCH(QString, skin);
        QFETCH(uint, row);
        QFETCH(uint, selected);
        QFETCH(uint, text);
        frmContents &w = open(QStringLiteral("Breakers"));
        pick(w, skin);
        // List2 first: a choice in the chapter list refills it.
        for (QStringView name : {u"List2", u"List1"}) {
            const ListBox &list = *w.ctl<ListBox>(name);
            QVERIFY(list.rowCount() >= 3);

            QImage shot = paintedList(w, name, -1);
            for (int r = 0; r < list.rowCount(); ++r)
                QCOMPARE(rowColor(shot, list, r), QRgb(row));
            QCOMPARE(shot.pixel(shot.width() - 4, shot.height() - 3) & 0xFFFFFF, QRgb(row));

            shot = paintedList(w, name, 0);
            QCOMPARE(rowColor(shot, list, 0), QRgb(selected));
            QCOMPARE(rowColor(shot, list, 1), QRgb(row));
            QVERIFY(rowHasTextColor(shot, list, 0, text));

            shot = paintedList(w, name, 2);
            QCOMPARE(rowColor(shot, list, 0), QRgb(row));
            QCOMPARE(rowColor(shot, list, 2), QRgb(selected));
            QVERIFY(rowHasTextColor(shot, list, 2, text));
            QVERIFY(rowHasTextColor(shot, list, 0, text));
        }
    }

    // The handlers themselves: the background fills from the cell's corner as
    // far as the whole list reaches and says it painted; the text handler only
    // sets the colour and leaves the drawing to the list.
    void paintHandlers_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("fills");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("text");
        QTest::newRow("no selection") << "Sunset" << -1 << 0 << true << 0x7F6054u << 0xFFFFFFu;
        QTest::newRow("selected row") << "Sunset" << 1 << 1 << true << 0xE88831u << 0xFFFFFFu;
        QTest::newRow("other row") << "Sunset" << 1 << 2 << true << 0x7F6054u << 0xFFFFFFu;
        QTest::newRow("letter case") << "tAVISEL cHERRY" << 0 << 0 << true << 0xF8F7ADu << 0x505050u;
        QTest::newRow("beach 2 white text") << "Beach 2" << -1 << 0 << true << 0x6E97B7u << 0xFFFFFFu;
        QTest::newRow("dune black text") << "Dune" << -1 << 0 << true << 0xD6DDE9u << 0x000000u;
        QTest::newRow("typed letters") << "Tes" << 0 << 0 << false << 0u << 0x505050u;
        QTest::newRow("blank around") << " White " << -1 << 0 << false << 0u << 0x505050u;
        QTest::newRow("empty") << "" << -1 << 0 << false << 0u << 0x505050u;
    }
    void paintHandlers()
    {
        QFETCH(QString, skin);
        QFETCH(int, selectedRow);
        QFETCH(int, row);
        QFETCH(bool, fills);
        QFETCH(uint, fill);
        QFETCH(uint, text);
        frmContents &w = open();
        w.takeSkin(skin);
        // List2 first: a choice in the chapter list refills it.
        for (int list = 2; list >= 1; --list) {
            auto *box = w.ctl<ListBox>(list == 1 ? u"List1" : u"List2");
            box->setListIndex(selectedRow);
            QImage cell(box->size(), QImage::Format_RGB32);
            cell.fill(Qt::magenta);
            QPainter g(&cell);
            const bool painted =
                list == 1 ? w.List1_CellBackgroundPaint(g, row, 0) : w.List2_CellBackgroundPaint(g, row, 0);
            QVERIFY(painted);
            const QRgb corner = cell.pixel(0, 0) & 0xFFFFFF;
            const QRgb far = cell.pixel(cell.width() - 1, cell.height() - 1) & 0xFFFFFF;
            const QRgb expected = fills ? QRgb(fill) : QColor(Qt::magenta).rgb() & 0xFFFFFF;
            QCOMPARE(corner, expected);
            QCOMPARE(far, expected);

            g.setPen(Qt::magenta);
            const bool drawn =
                list == 1 ? w.List1_CellTextPaint(g, row, 0) : w.List2_CellTextPaint(g, row, 0);
            QVERIFY(!drawn);
            QCOMPARE(g.pen().color().rgb() & 0xFFFFFF, QRgb(text));
        }
    }

    // Names outside the skins: nothing of the look changes, but the name is kept
    // as typed and stored without its blanks; the next opening and the study
    // window go by those.
    void namesOutsideTheSkins_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("nextBackdrop"); // empty: the layout's look
        QTest::newRow("first letters") << "Tes"
                                       << "Tes"
                                       << "";
        QTest::newRow("blanks around a name") << " White "
                                              << "White"
                                              << "White";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void namesOutsideTheSkins()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, nextBackdrop);
        frmContents &w = open(QStringLiteral("Bluff"));
        pick(w, QStringLiteral("Apple")); // black labels over Bluff's white
        type(w, typed);
        QCOMPARE(canvasBackdrop(w), picture(QStringLiteral("Apple2")));
        QCOMPARE(wrongLabels(w, Labels::Black), QString());
        QCOMPARE(w.text(u"txtSkin"), typed);
        QCOMPARE(storedSkin(), stored);
        QCOMPARE(m_program.cell(QStringLiteral("select skin is null from Settings1")), QStringLiteral("0"));

        // The rows are drawn without a skin's background, on the list's own
        // white, so their text is dark: never the colour of its ground.
        auto *list = w.ctl<ListBox>(u"List1");
        const QImage shot = paintedList(w, u"List1", 0);
        const QRgb ground = list->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
        QCOMPARE(rowColor(shot, *list, 1), ground);
        QVERIFY(rowHasTextColor(shot, *list, 1, 0x505050));

        // The study window goes by the text as typed: no skin, its layout's look.
        const frmMain &study = form<frmMain>();
        QCOMPARE(study.text(u"txtSkin"), typed);
        QCOMPARE(study.backdrop(), picture(QStringLiteral("TessarineNite")));

        testing::ProgramFixture::closeWindows();
        frmContents &again = form<frmContents>();
        QCOMPARE(again.text(u"txtSkin"), stored);
        if (nextBackdrop.isEmpty()) {
            QCOMPARE(canvasBackdrop(again), picture(QStringLiteral("Tessarine11")));
            // Black throughout: the layout's white statistics would vanish on its light backdrop.
            QCOMPARE(wrongLabels(again, Labels::Black), QString());
        } else {
            QCOMPARE(canvasBackdrop(again), picture(nextBackdrop));
        }
    }

    // A name equal but for letter case selects its skin; the settings row keeps the letters typed.
    void letterCaseIsIgnored()
    {
        frmContents &w = open();
        type(w, QStringLiteral("tESSARINE 1"));
        QCOMPARE(canvasBackdrop(w), picture(QStringLiteral("Tessarine11")));
        QCOMPARE(wrongLabels(w, Labels::Gray), QString());
        QCOMPARE(storedSkin(), QStringLiteral("tESSARINE 1"));
        QCOMPARE(form<frmMain>().backdrop(), picture(QStringLiteral("Tessarine13")));
    }

    // Pictures that cannot be loaded leave Canvas1 without a backdrop; labels are still coloured.
    void aMissingPictureLeavesNoBackdrop()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::None);
        frmContents &w = open();
        pick(w, QStringLiteral("Apple"));
        QCOMPARE(canvasBackdrop(w), Picture());
        QCOMPARE(wrongLabels(w, Labels::Black), QString());
        QCOMPARE(storedSkin(), QStringLiteral("Apple"));
    }

    // The shipped pictures: the window in two skins, grabbed to the build folder to be looked at.
    void theShippedLook_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Tessarine 2") << "Tessarine 2";
        QTest::newRow("Tavisel Cherry") << "Tavisel Cherry";
        QTest::newRow("Breakers") << "Breakers";
    }
    void theShippedLook()
    {
        QFETCH(QString, skin);
        setPictureSource(&look::PictureCatalogue::byName);
        m_program.makeProgramFolder(skinBank(QStringLiteral("White")));
        Paths::setResourceFolder(QStringLiteral(STUDIARY_RESOURCE_DIR));
        frmContents &w = form<frmContents>();
        pick(w, skin);
        w.ctl<ListBox>(u"List1")->setListIndex(0);
        QVERIFY(w.ctl<ListBox>(u"List2")->rowCount() > 0);
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        QVERIFY(canvasBackdrop(w));
        const QString file =
            QDir(QStringLiteral(STUDIARY_SCREENSHOT_DIR))
                .filePath(QStringLiteral("contents-skin-%1.png").arg(skin.toLower().remove(u' ')));
        const QImage shot = w.grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY2(shot.save(file), qPrintable(file));
    }
};

STUDIARY_TEST_MAIN(TestContentsSkins)
#include "test_contents_skins.moc"
