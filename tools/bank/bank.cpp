#include "bank/bank.h"

#include "bank/schema.h"

#include "app/bank_schema.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <sqlite3.h>

namespace bankgen {

int Bank::addChapter(const QString &chapter, int count)
{
    chapters.append(chapter);
    return addQuestions(chapter, count);
}

int Bank::addQuestions(const QString &chapter, int count)
{
    const int first = int(questions.size());
    static const char *letters[] = {"A", "B", "C", "D"};
    for (int k = 1; k <= count; ++k) {
        Question q;
        const QString suffix = QStringLiteral(" %1 of %2").arg(k).arg(chapter);
        q.question = QStringLiteral("Question") + suffix;
        q.a = QStringLiteral("A") + suffix;
        q.b = QStringLiteral("B") + suffix;
        q.c = QStringLiteral("C") + suffix;
        q.d = QStringLiteral("D") + suffix;
        q.answer = QString::fromLatin1(letters[(k - 1) % 4]);
        q.chapter = chapter;
        questions.append(q);
    }
    return first;
}

Bank sampleBank()
{
    Bank bank;
    bank.addChapter(QStringLiteral("Safety Rules"), 4);
    bank.addChapter(QStringLiteral("Ohm's Law"), 3);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    return bank;
}

namespace {

class Writer
{
public:
    explicit Writer(sqlite3 *db) : m_db(db) {}

    bool exec(const QString &sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            m_error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // Inserts one row; values are QString (NULL when null) or qint64.
    bool insert(const QString &table, const QStringList &names, const QList<QVariant> &values)
    {
        const QString key = table + QLatin1Char('|') + names.join(QLatin1Char(','));
        sqlite3_stmt *stmt = m_statements.value(key);
        if (!stmt) {
            QStringList quoted, marks;
            for (const QString &name : names) {
                quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
                marks.append(QStringLiteral("?"));
            }
            const QString sql =
                QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, quoted.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
            if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
                return false;
            }
            m_statements.insert(key, stmt);
        }
        sqlite3_reset(stmt);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values[i];
            if (v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            } else if (v.isNull() || v.toString().isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text64(stmt, i + 1, text.constData(), sqlite3_uint64(text.size()),
                                    SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        return true;
    }

    ~Writer()
    {
        for (sqlite3_stmt *stmt : std::as_const(m_statements))
            sqlite3_finalize(stmt);
    }

    QString error() const { return m_error; }

private:
    sqlite3 *m_db;
    QHash<QString, sqlite3_stmt *> m_statements;
    QString m_error;
};

QVariant text(const QString &value)
{
    // QVariant(QString()) keeps the null-ness, which stores NULL.
    return QVariant(value);
}

bool writeBank(Writer &w, const Bank &bank)
{
    for (const QString &statement : schemaStatements(bank.idsGivenOnce)) {
        if (!w.exec(statement))
            return false;
    }

    for (const QString &chapter : bank.chapters) {
        if (!w.insert(QStringLiteral("Chapters"), {QStringLiteral("Chapter")}, {text(chapter)}))
            return false;
    }

    QHash<QString, int> perChapter; // upper-cased chapter -> questions so far
    const QStringList questionColumns = columns(QStringLiteral("Questions")).mid(1);
    int call = 0;
    for (const Question &q : bank.questions) {
        ++call;
        const int qnum = ++perChapter[q.chapter.toUpper()];
        const QString qnumText = q.qnum.isEmpty() ? QString::number(qnum) : q.qnum;
        const QString callText = q.call.isEmpty() ? QString::number(call) : q.call;
        const QList<QVariant> values = {
            text(q.question), text(q.answer),  text(qnumText),  text(q.a),        text(q.b),     text(q.c),
            text(q.d),        text(q.chapter), text(q.picture), text(callText),   text(q.e),     QVariant(),
            text(q.x),        text(q.memo),    text(q.ff),      text(q.elephant), text(q.snoop), QVariant(),
            QVariant(),       text(q.video),   text(q.teach),   text(q.remember), text(q.xx)};
        if (!w.insert(QStringLiteral("Questions"), questionColumns, values))
            return false;
    }

    const Settings &s = bank.settings;
    const QString lastChapter = !s.lastChapter.isEmpty()
                                    ? s.lastChapter
                                    : (bank.chapters.isEmpty() ? QString("") : bank.chapters.first());
    const QList<QVariant> settings = {
        text(s.fontmain),  text(s.fontbold),  text(s.fontItal), QVariant(s.fontColor), QVariant(s.backcolor),
        text(s.balloon),   text(s.skin),      QString(""),      text(s.state),         QString(""),
        text(s.correct),   text(s.incorrect), text(s.score),    text(s.count),         text(s.total),
        text(lastChapter), text(s.date1),     text(s.time1),    text(s.user),          text(s.first)};
    if (!w.insert(QStringLiteral("Settings1"), columns(QStringLiteral("Settings1")).mid(1), settings))
        return false;

    const int marks = std::max(bank.markRows, int(bank.questions.size()));
    for (int id = 1; id <= marks; ++id) {
        if (!w.insert(QStringLiteral("Mark"),
                      {QStringLiteral("ID"), QStringLiteral("Key"), QStringLiteral("XX")},
                      {QVariant(qint64(id)), QString(""), QString("")}))
            return false;
    }

    for (const Term &t : bank.terms) {
        if (!w.insert(QStringLiteral("Terms"),
                      {QStringLiteral("terms"), QStringLiteral("def"), QStringLiteral("chapter")},
                      {text(t.terms), text(t.def), text(t.chapter)}))
            return false;
    }
    for (const VocabWord &v : bank.vocab) {
        if (!w.insert(QStringLiteral("Vocab"),
                      {QStringLiteral("Terms"), QStringLiteral("Def"), QStringLiteral("Extra")},
                      {text(v.terms), text(v.def), text(v.extra)}))
            return false;
    }
    const QStringList cloneColumns = {"Date",  "Time",     "Question", "Answer",  "QNUM",    "A",    "B",
                                      "C",     "D",        "Chapter",  "Picture", "Call",    "Memo", "Right",
                                      "Wrong", "Bookmark", "Score",    "Video",   "MarkLast"};
    for (const CloneRow &c : bank.clones) {
        const QList<QVariant> values = {text(c.date),  text(c.time),    text(c.question), text(c.answer),
                                        text(c.qnum),  text(c.a),       text(c.b),        text(c.c),
                                        text(c.d),     text(c.chapter), text(c.picture),  text(c.call),
                                        text(c.memo),  text(c.right),   text(c.wrong),    text(c.bookmark),
                                        text(c.score), text(c.video),   text(c.markLast)};
        if (!w.insert(QStringLiteral("Clone"), cloneColumns, values))
            return false;
    }
    // The change log and the count begin with the bank: the rows written above are their
    // start, not changes.
    if (bank.idsGivenOnce) {
        for (const QString &statement : app::changeLogStatements() + app::questionCountStatements()) {
            if (!w.exec(statement))
                return false;
        }
    }
    return true;
}

} // namespace

bool createBank(const QString &path, const Bank &bank, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (QFile::exists(path))
        return fail(QStringLiteral("%1 already exists; a bank file is never overwritten.").arg(path));

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return fail(message);
    }
    bool ok;
    QString message;
    {
        Writer w(db);
        ok = w.exec(QStringLiteral("BEGIN")) && writeBank(w, bank) && w.exec(QStringLiteral("COMMIT"));
        message = w.error();
    }
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(path);
        return fail(message);
    }
    return true;
}

QString createProgramFolder(const QString &folder, const Bank &bank, QString *error)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")) || !dir.mkpath(QStringLiteral("Pictures")) ||
        !dir.mkpath(QStringLiteral("Video"))) {
        if (error)
            *error = QStringLiteral("Cannot make the folders in %1.").arg(folder);
        return QString();
    }
    const QString path = dir.filePath(QStringLiteral("QVR1D.rsd"));
    return createBank(path, bank, error) ? path : QString();
}

} // namespace bankgen
