// A chapter chosen from a list follows its Chapters row when the list is read again.

#include "contents/choice_follow.h"
#include "support/core_test_main.h"

using contents::FollowedChoice;
using contents::ListedChapter;
using Kind = FollowedChoice::Kind;

Q_DECLARE_METATYPE(QList<ListedChapter>)
Q_DECLARE_METATYPE(Kind)

namespace {

// "1:Safety Rules|2:Road Signs" as rows.
QList<ListedChapter> rows(const QString &text)
{
    QList<ListedChapter> list;
    for (const QString &row : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype colon = row.indexOf(QLatin1Char(':'));
        list.append({row.left(colon).toLongLong(), row.mid(colon + 1)});
    }
    return list;
}

} // namespace

class TestChoiceFollow : public QObject
{
    Q_OBJECT

private slots:
    void followChoice_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");

        const QString bank = QStringLiteral("1:Safety Rules|2:Road Signs|3:Ohm's Law");
        QTest::newRow("nothing changed") << bank << bank << "Road Signs" << Kind::Kept << "Road Signs";
        QTest::newRow("the whole bank") << bank << ""
                                        << "All" << Kind::Kept << "All";
        QTest::newRow("no choice") << bank << ""
                                   << "" << Kind::Kept << "";
        QTest::newRow("its row renamed") << bank << "1:Safety Rules|2:Signs|3:Ohm's Law"
                                         << "Road Signs" << Kind::Renamed << "Signs";
        QTest::newRow("chosen in other letter case, row renamed")
            << bank << "1:Safety Rules|2:Signs|3:Ohm's Law"
            << "ROAD signs" << Kind::Renamed << "Signs";
        QTest::newRow("only its letter case changed") << bank << "1:Safety Rules|2:ROAD SIGNS|3:Ohm's Law"
                                                      << "Road Signs" << Kind::Renamed << "ROAD SIGNS";
        QTest::newRow("another row renamed") << bank << "1:Safety|2:Road Signs|3:Ohm's Law"
                                             << "Road Signs" << Kind::Kept << "Road Signs";
        // The row is followed, not the name a new row took over.
        QTest::newRow("renamed, its old name given to a new row")
            << bank << "1:Safety Rules|2:Signs|3:Ohm's Law|4:Road Signs"
            << "Road Signs" << Kind::Renamed << "Signs";
        QTest::newRow("its row deleted") << bank << "1:Safety Rules|3:Ohm's Law"
                                         << "Road Signs" << Kind::Unlisted << "Road Signs";
        QTest::newRow("every row deleted") << bank << ""
                                           << "Ohm's Law" << Kind::Unlisted << "Ohm's Law";
        QTest::newRow("the table written anew") << bank << "7:Safety Rules|8:Road Signs|9:Ohm's Law"
                                                << "Road Signs" << Kind::Kept << "Road Signs";
        QTest::newRow("a name no row carried, still none")
            << bank << bank << "Loose" << Kind::Unlisted << "Loose";
        QTest::newRow("a name no row carried, now listed") << bank << bank + "|4:Loose"
                                                           << "Loose" << Kind::Kept << "Loose";
    }
    void followChoice()
    {
        QFETCH(QString, before);
        QFETCH(QString, now);
        QFETCH(QString, choice);
        const FollowedChoice followed = contents::followChoice(rows(before), rows(now), choice);
        QTEST(followed.kind, "kind");
        QTEST(followed.name, "name");
    }
};

STUDIARY_CORE_TEST_MAIN(TestChoiceFollow)
#include "test_choice_follow.moc"
