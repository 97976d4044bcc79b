#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the look at the bank before an input changed under the student, remembered
// for the decisions after it: the input it ran for may not act on what replaced the
// question the student gave it on, an answer given by the old texts is not judged
// until the student has seen the new ones, and the chapter box's choice is read as
// the student made it.

namespace study {

class LookMemory
{
public:
    enum class Shown { Same, Changed, Gone };
    // What the look put on screen in place of what the student answered by: another
    // version of the question (Changed) or another question, or typing become a new
    // one (Gone); seen, the pictures painted when it did (HandlerScope::shown), id and
    // texts, what it put there.
    struct Replaced
    {
        Shown shown = Shown::Same;
        quint64 seen = 0;
        QString id;
        QStringList texts;
    };
    // The chapter box named another choice after the look than before it, for the
    // input numbered action (HandlerScope::action).
    struct Box
    {
        quint64 action = 0;
        QString visitBefore, before, after;
    };
    // What the screen shows of the visit, before a look and after it.
    struct Screen
    {
        QString shownId;          // the question shown; empty: none
        bool newQuestion = false; // a new question is typed
        QStringList texts;        // what the student answers by: question, options, key, picture
        QList<std::pair<QString, QString>> fields; // each editable question field, its text
        QString visitChapter;
        QString box; // the chapter box's text
    };

    // A look before the student's input begins: the input has met nothing yet.
    void lookBegins();
    // The look ran: what it changed on screen is remembered (seen and action as the
    // look left them).
    void looked(const Screen &before, const Screen &after, quint64 seen, quint64 action);

    // The input the look ran for, given on the question (onQuestion) or in field, is
    // refused when the look replaced that question or changed that field's text; what
    // it replaced is forgotten then and returned (Same for a field alone).
    std::optional<Shown> refuseInput(bool onQuestion, const QString &field);
    // An answer given while the screen shows shownId with texts, seen pictures painted:
    // what the look replaced, when that is what the student answered by and they have
    // not seen it yet (Same: the answer is judged). Forgotten either way.
    Shown answerMeets(quint64 seen, const QString &shownId, const QStringList &texts);
    static bool meets(const Replaced &replaced, quint64 seen, const QString &shownId,
                      const QStringList &texts);

    // The chapter box's choice (the visit's chapter and the box's text as the input
    // reads them) as the student made it, when the look of that input named the visit's
    // chapter in the box again.
    std::pair<QString, QString> boxChoice(quint64 action, const QString &visit, const QString &chosen) const;

    // The one notice of an input refused for what the look replaced.
    static QString inputNotice(Shown shown);
    // The notice of an answer refused (none for a question gone: the notice of
    // questions found gone tells it).
    static QString answerNotice(Shown shown);

    const Replaced &replaced() const { return m_replaced; }

private:
    Replaced m_replaced;
    Box m_box;
    // Set by the look before the input running now.
    bool m_replacedNow = false;
    QStringList m_fieldsNow;
};

} // namespace study
