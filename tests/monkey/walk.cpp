#include "monkey/walk.h"

#include "app/application.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "data/premise.h"
#include "monkey/events.h"
#include "monkey/study_invariants.h"
#include "monkey/window_names.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "speller/fixture.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/spell_check_owner.h"
#include "study/frm_main.h"
#include "support/cpu_clock.h"
#include "support/random_dialogs.h"
#include "support/settle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using platform::Form;

namespace monkey {

namespace {

// The walk's bank: the sample chapters (one with an apostrophe), a chapter whose
// name differs from a typed one only by case, three big chapters (over 200
// questions in all, so sets are long enough to be renumbered, merged and left
// out of), a few questions in the Elephant Memory, and misspelled words in some
// questions.
bankgen::Bank walkBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.addChapter(QStringLiteral("Technician T0 - Safety"), 5);
    bank.addChapter(QStringLiteral("Technician T1 - Commission's Rules"), 60);
    bank.addChapter(QStringLiteral("Technician T5 - Electrical Principles"), 64);
    bank.addChapter(QStringLiteral("Technician T9 - Antennas and Feed Lines"), 66);
    bank.questions[2].elephant = QStringLiteral("X");
    bank.questions[5].elephant = QStringLiteral("X");
    bank.questions[0].x = QStringLiteral("X");
    bank.questions[0].remember = QStringLiteral("X");
    // Misspelled words in stored questions, locked or not, for the speller to replace.
    for (int i = 0; i < bank.questions.size(); i += 3) {
        bank.questions[i].question += QStringLiteral(" qestion");
        bank.questions[i].b += QStringLiteral(" rulez");
    }
    bank.settings.lastChapter = QStringLiteral("Safety Rules");
    bank.markRows = 300;
    return bank;
}

const QStringList kDictionary{"question",   "questions", "answer",  "safety", "rules", "ohm", "law",
                              "road",       "signs",     "chapter", "of",     "the",   "is",  "a",
                              "technician", "test",      "brien",   "all",    "and",   "to"};

// A step that keeps the program busy this long is a fault: the student sees a frozen window.
// Counted in processor time, which other programs on a busy machine do not stretch; a
// step that waits without working is the hang watch's to catch. MONKEY_SLOW_SECONDS
// gives a build that runs several times slower (the sanitized one) its own limit.
qint64 slowStepMs()
{
    const int seconds = qEnvironmentVariableIntValue("MONKEY_SLOW_SECONDS");
    return seconds > 0 ? seconds * qint64(1000) : 10000;
}

} // namespace

QHash<QString, int> parseWeights(const QString &text)
{
    QHash<QString, int> out;
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(item.left(eq).trimmed(), item.mid(eq + 1).trimmed().toInt());
    }
    return out;
}

const QList<QPair<QString, int>> &Walk::kinds()
{
    static const QList<QPair<QString, int>> all{
        {"control", 30}, {"area", 6},      {"right", 4},    {"double", 5}, {"type", 10},
        {"long", 2},     {"key", 14},      {"shortcut", 6}, {"menu", 4},   {"close", 1},
        {"time", 1},     {"clipboard", 1}, {"other", 3},    {"spell", 2},  {"copy", 2},
    };
    return all;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++count;
        lastPainted = watched->objectName();
    } else if (event->type() == QEvent::Timer) {
        ++timers;
    }
    return false;
}

bool PaintCounter::keepsPainting()
{
    // With no input and no timer due, painting dies out within two rounds (an
    // update request, then the paint); paint in every pair of a few rounds in a
    // row means that painting causes painting. A pair in which a timer fired proves
    // nothing: a caret blinks, and on a loaded machine the paint of a long field
    // can outlast the blink, so every pair paints without any paint asking for it.
    int painted = 0;
    for (int pair = 0; pair < 12 && painted < 4; ++pair) {
        const int before = count;
        const int timersBefore = timers;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (count == before)
            return false;
        if (timers == timersBefore)
            ++painted;
    }
    return painted >= 4;
}

namespace {

int g_doubleClickInterval = -1;

// Questions found gone on the way: some of the set's questions, or a whole chapter's.
bool toldQuestionsGone(const QString &notice)
{
    return notice.contains(QLatin1String("deleted by another")) ||
           (notice.startsWith(QLatin1String("Chapter ")) &&
            notice.contains(QLatin1String(" was deleted: its questions are left out of this set")));
}

// The student said yes to the study window's delete of a question.
bool confirmedDelete(const QString &note)
{
    return note.startsWith(QLatin1String("  confirm \"Do you really want to delete this question?")) &&
           (note.endsWith(QLatin1String("-> Yes")) || note.endsWith(QLatin1String("(Yes)")));
}

} // namespace

Walk::Walk(WalkConfig config) : m_config(std::move(config)), m_rng(m_config.seed)
{
    qApp->installEventFilter(&m_paints);
    // Widgets that time a click on the wall clock (a combo box's pop-up takes a release
    // as a choice only a double-click interval after it opened) would let a loaded
    // machine walk another way: their timers run out at the next turn of the event loop.
    g_doubleClickInterval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
}

Walk::~Walk()
{
    QApplication::setDoubleClickInterval(g_doubleClickInterval);
    m_file.close();
    removeCrashReport();
    platform::Registry::setOnLastWindowClosed({});
    m_invariants.close();
    m_program.end();
    app::setQuitAction({});
}

int Walk::dice(int bound)
{
    if (m_replaying) {
        // What the step drew before; past that, the last choice (No, Cancel, Escape).
        if (m_running && m_drawnAt < m_running->drawn.size())
            return qBound(0, m_running->drawn.at(m_drawnAt++), qMax(0, bound - 1));
        return qMax(0, bound - 1);
    }
    const int value =
        bound <= 1 ? 0 : int(std::uniform_int_distribution<quint32>(0, quint32(bound - 1))(m_rng));
    if (m_running) {
        m_running->drawn.append(value);
        m_file.die(value);
    }
    return value;
}

int Walk::pickWeighted(const QList<int> &weights)
{
    int total = 0;
    for (int w : weights)
        total += qMax(0, w);
    int pick = dice(total);
    for (int i = 0; i < weights.size(); ++i)
        if ((pick -= qMax(0, weights.at(i))) < 0)
            return i;
    return 0;
}

QString Walk::pickKind()
{
    QList<int> weights;
    for (const auto &[name, w] : kinds())
        weights << weight(name, w);
    return kinds().at(pickWeighted(weights)).first;
}

void Walk::start(bool freshBank)
{
    if (freshBank) {
        m_invariants.close();
        m_other.close();
        m_history.clear();
        m_bank = m_program.makeProgramFolder(walkBank());
        const QDir folder(m_program.folder());
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(folder.filePath(QStringLiteral("Pictures/walk.png")));
        QFile junk(folder.filePath(QStringLiteral("not a picture.png")));
        if (junk.open(QIODevice::WriteOnly))
            junk.write("junk");
        m_dialogs->files = {folder.filePath(QStringLiteral("Pictures/walk.png")), junk.fileName(),
                            folder.filePath(QStringLiteral("missing.png"))};
        // A small dictionary, so that spell checking, its dialog and its context menus take part.
        speller_fixture::writeDictionary(speller_fixture::baseDictPath(m_program.folder()), kDictionary);
        if (!m_invariants.open(m_bank) || !m_other.open(m_bank, &m_invariants))
            qFatal("cannot open the walk's bank");
    }
    m_program.recordQuits();
    // The speller as a new process has it: a walk in the same process (another seed, a
    // play of the same steps) starts with no word ignored and no dialog placed.
    DiruzEreziru::reset();
    speller::check().reset();
    platform::form<frmSplash>();
    // A start that never comes to rest shows at the first step.
    (void)testing::settle();
}

void Walk::afterQuit()
{
    m_notes->note(
        QStringLiteral("program quit (%1); started again on the same bank").arg(m_program.quits().first()));
    ++m_result.quits;
    testing::ProgramFixture::closeWindows();
    start(false);
}

WalkResult Walk::run()
{
    m_program.begin();
    m_dialogs = new testing::RandomDialogs([this](int bound) { return dice(bound); },
                                           [this](const QString &line) {
                                               m_notes->note(line);
                                               if (confirmedDelete(line))
                                                   m_stepDeleted = true;
                                               if (line.startsWith(QLatin1String("  notice "))) {
                                                   m_stepNotices << line.mid(2);
                                                   if (toldQuestionsGone(m_dialogs->lastNotice))
                                                       ++m_stepLeftOut;
                                               }
                                               if (m_config.trace)
                                                   std::fprintf(stderr, "      %s\n", qPrintable(line));
                                           });
    QJsonObject header;
    if (!m_config.replayPath.isEmpty()) {
        QList<TrailFile::Entry> entries;
        QString error;
        if (!TrailFile::read(m_config.replayPath, &header, &entries, &error)) {
            m_result.ok = false;
            m_result.failure = QStringLiteral("cannot play the trail %1: %2").arg(m_config.replayPath, error);
            return m_result;
        }
        // The answers are drawn by the weights the walk had.
        m_config.seed = quint32(header.value("seed").toInteger());
        m_armDie = header.value("trail").toInt() >= 2;
        m_config.weights = parseWeights(header.value("weights").toString());
    }
    m_dialogs->weights = {weight("yes", 3), weight("no", 3), weight("enter", 2), weight("escape", 2)};
    platform::install(std::unique_ptr<platform::Dialogs>(m_dialogs));
    platform::Registry::setOnLastWindowClosed([] { app::quit(0); });
    if (!m_config.replayPath.isEmpty()) {
        m_header =
            QStringLiteral("seed %1, the trail %2 played again").arg(m_config.seed).arg(m_config.replayPath);
    } else {
        m_header = QStringLiteral("seed %1, budget %2 steps").arg(m_config.seed).arg(m_config.steps);
        QStringList weights;
        for (auto i = m_config.weights.cbegin(); i != m_config.weights.cend(); ++i)
            weights << i.key() + QLatin1Char('=') + QString::number(i.value());
        weights.sort();
        if (!m_config.trailPath.isEmpty()) {
            QDir().mkpath(QFileInfo(m_config.trailPath).absolutePath());
            if (m_file.open(m_config.trailPath, {{"seed", qint64(m_config.seed)},
                                                 {"steps", m_config.steps},
                                                 {"weights", weights.join(QLatin1Char(';'))}}))
                m_header += QStringLiteral("; its trail: %1 (MONKEY_REPLAY=%1 plays it again)")
                                .arg(QFileInfo(m_config.trailPath).absoluteFilePath());
        }
    }
    m_trail.setHeader(m_header);
    installCrashReport(&m_trail, qEnvironmentVariableIntValue("MONKEY_HANG_SECONDS") > 0
                                     ? qEnvironmentVariableIntValue("MONKEY_HANG_SECONDS")
                                     : 60);
    QApplication::clipboard()->clear();
    start(true);
    if (!m_config.replayPath.isEmpty()) {
        replayTrail();
    } else {
        for (m_step = 1; m_step <= m_config.steps && m_result.ok; ++m_step) {
            if (!step(m_step))
                break;
            m_result.steps = m_step;
            stepDone();
        }
    }
    m_file.close();
    m_result.confirms = m_dialogs->confirms;
    m_result.trail = m_trail.text();
    removeCrashReport();
    return m_result;
}

void Walk::announce(const QString &action)
{
    m_trail.begin(m_step, action);
    if (m_config.trace)
        std::fprintf(stderr, "%d: %s\n", m_step, qPrintable(action));
}

void Walk::fail(const QString &what)
{
    m_trail.setHeader(QStringLiteral("%1; step %2: %3").arg(m_header).arg(m_step).arg(what));
    m_result.ok = false;
    m_result.failure = m_trail.text();
}

QList<Form *> Walk::shownWindows() const
{
    QList<Form *> out;
    if (QWidget *modal = QApplication::activeModalWidget())
        if (auto *f = qobject_cast<Form *>(modal->window()); f && f->isVisible())
            return {f};
    for (Form *f : testing::allWindows())
        if (f->isVisible())
            out.append(f);
    return out;
}

Form *Walk::shownWindow(const QString &className) const
{
    for (Form *f : shownWindows())
        if (className == QLatin1String(f->metaObject()->className()))
            return f;
    return nullptr;
}

Form *Walk::activate(Form *w)
{
    if (QApplication::activeWindow() != w) {
        w->activateWindow();
        QCoreApplication::processEvents();
    }
    return w;
}

void Walk::replayTrail()
{
    QJsonObject header;
    QList<TrailFile::Entry> entries;
    QString error;
    TrailFile::read(m_config.replayPath, &header, &entries, &error);
    m_replaying = true;
    m_step = 0;
    for (TrailFile::Entry &e : entries) {
        if (!m_result.ok)
            break;
        if (e.what == TrailFile::Entry::What::Restart) {
            m_notes->note(e.freshBank ? QStringLiteral("started again on a fresh bank, as the walk was")
                                      : QStringLiteral("started again, as the walk was"));
            ++m_result.restarts;
            testing::ProgramFixture::closeWindows();
            start(e.freshBank);
            continue;
        }
        m_step = e.step;
        if (!play(m_step, e.action))
            break;
        m_result.steps = m_step;
        stepDone();
    }
    m_replaying = false;
}

bool Walk::step(int n)
{
    Action action = choose();
    if (action.kind == Action::Kind::Time && action.description.isEmpty()) {
        fail(QStringLiteral("no program window is shown, yet the program has not quit"));
        return false;
    }
    return play(n, action);
}

Action Walk::choose()
{
    Action action;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        action = chooseInPopup(popup);
    } else {
        const QList<Form *> windows = shownWindows();
        if (windows.isEmpty())
            return {};
        Form *w = windows.at(dice(int(windows.size())));
        const QString kind = pickKind();
        if (kind == QLatin1String("control") || kind == QLatin1String("area"))
            action = chooseClick(w, Qt::LeftButton, false, kind == QLatin1String("control"));
        else if (kind == QLatin1String("right"))
            action = chooseClick(w, Qt::RightButton, false, chance(50));
        else if (kind == QLatin1String("double"))
            action = chooseClick(w, Qt::LeftButton, true, chance(70));
        else if (kind == QLatin1String("type") || kind == QLatin1String("long"))
            action = chooseTyping(kind == QLatin1String("long"));
        else if (kind == QLatin1String("key"))
            action = chooseKey();
        else if (kind == QLatin1String("shortcut"))
            action = chooseShortcut(w);
        else if (kind == QLatin1String("menu"))
            action = chooseMenu(w);
        else if (kind == QLatin1String("close"))
            action = {.kind = Action::Kind::CloseBox,
                      .window = QString::fromLatin1(w->metaObject()->className()),
                      .description = QStringLiteral("close box of %1").arg(nameOf(w))};
        else if (kind == QLatin1String("time"))
            action = chooseTimePassing();
        else if (kind == QLatin1String("other"))
            action = {.kind = Action::Kind::OtherProgram, .description = QStringLiteral("another program")};
        else if (kind == QLatin1String("spell"))
            action = chooseSpelling(w);
        else if (kind == QLatin1String("copy"))
            action = chooseCopyRoad(w);
        else
            action = chooseClipboard();
    }
    return action;
}

bool Walk::play(int n, Action &action)
{
    announce(action.description);
    if (!m_replaying)
        m_file.action(n, action);
    const QList<Breach> breaches = perform(action);
    if (m_config.shrinkSeconds > 0)
        m_history.append(action);
    // A statement of the walk's own other program refused: its picture of the bank is
    // no longer true, and nothing the program does next can be judged by it.
    const QString own = action.kind == Action::Kind::OtherProgram ? m_other.failure() : m_betweenFailure;
    m_betweenFailure.clear();
    if (!own.isEmpty()) {
        fail(QStringLiteral("the walk itself failed, not the program: ") + own);
        return false;
    }
    if (breaches.isEmpty())
        return true;

    QStringList unknown, known;
    for (const Breach &b : breaches)
        (m_config.knownFaults.contains(b.rule) ? known : unknown)
            .append(QStringLiteral("[%1] %2").arg(b.rule, b.detail));
    if (!unknown.isEmpty()) {
        fail(QStringLiteral("a rule broke: ") + (unknown + known).join(QStringLiteral("; ")));
        if (m_config.shrinkSeconds > 0)
            m_result.shrunk = shrink(unknown.first().section(QLatin1Char(']'), 0, 0).mid(1));
        return false;
    }
    // A fault mended elsewhere: say so, and start the program again, on a fresh
    // bank when the bank broke, since it would report the same at every step.
    ++m_result.knownFaultsSeen;
    QStringList owners;
    for (const Breach &b : breaches)
        owners << m_config.knownFaults.value(b.rule);
    m_trail.setHeader(QStringLiteral("%1; step %2: known fault (%3): %4")
                          .arg(m_header)
                          .arg(n)
                          .arg(owners.join(QStringLiteral(", ")), known.join(QStringLiteral("; "))));
    QString report = m_trail.text();
    if (m_config.shrinkSeconds > 0)
        report += shrink(breaches.first().rule);
    m_result.knownFaultReports << report;
    m_trail.setHeader(m_header);
    // A trail played again starts again where its walk did, as the trail says.
    if (!m_config.replayPath.isEmpty())
        return true;
    const bool bankBroke = std::any_of(breaches.begin(), breaches.end(),
                                       [](const Breach &b) { return b.rule != QLatin1String("window"); });
    m_notes->note(bankBroke ? QStringLiteral("known fault; started again on a fresh bank")
                            : QStringLiteral("known fault; started again"));
    ++m_result.restarts;
    testing::ProgramFixture::closeWindows();
    // After the plays of a cut-down the bank is where the last play left it.
    const bool fresh = bankBroke || m_config.shrinkSeconds > 0;
    m_file.restart(fresh);
    start(fresh);
    return true;
}

QList<Breach> Walk::perform(Action &action)
{
    // What the study window counted and whether it showed a question, before the step.
    const StudyState before = studyState();
    frmMain *study = platform::existing<frmMain>();
    // Read before the other program may hold the bank through the step.
    m_typing.before(asked(), m_invariants.bank(), m_other);
    m_counts.before();
    m_visit.before();
    QString lastTest = m_invariants.lastTestPrint();
    const bool held = m_other.holdForNextStep(study ? &study->QVR1D : nullptr);
    const qint64 started = testing::threadCpuMs();
    m_running = &action;
    m_drawnAt = 0;
    m_stepNotices.clear();
    m_stepLeftOut = 0;
    m_stepDeleted = false;
    const int askedBefore = asked();
    // The copy panel's Answer counts every press by design: its counts are not the Answer button's.
    bool panelAnswered = false;
    QMetaObject::Connection panelWatch;
    if (auto *answer = study ? qobject_cast<QAbstractButton *>(study->control(u"cmdAnswer")) : nullptr)
        panelWatch =
            QObject::connect(answer, &QAbstractButton::clicked, [&panelAnswered] { panelAnswered = true; });
    m_typed = {};
    // On some steps the other program commits between a decision of the program and
    // its write; not while it holds the bank through the step itself.
    if (!held && m_armDie && chance(weight("between", 30)))
        arm();
    run(action);
    // One-shot timers of a handler come due at once: their order is kept, the
    // wall clock plays no part, and a walk repeats step by step.
    const bool rested = testing::settle();
    // Judged before a quit's start again writes its own repairs.
    const QList<Breach> refused = refusalBreaches();
    if (!m_begun.isEmpty())
        lastTest = m_lastTestAtAct;
    disarm();
    m_running = nullptr;
    QObject::disconnect(panelWatch);
    if (held) {
        m_other.release();
        if (study && platform::existing<frmMain>() == study)
            study->QVR1D.setBusyTimeout(data::Database::BusyTimeoutMs);
        m_notes->note(QStringLiteral("  (the other program lets the bank go)"));
    }
    // Typed text is one input per key: of its keys, the longest counts alone.
    const TypedKeys typed = std::exchange(m_typed, {});
    const qint64 ms = testing::threadCpuMs() - started - typed.allMs + typed.longestMs;
    // The walk starts the program again after a quit: that start is no input of the
    // step, and what it tells (a repaired bank) is counted apart.
    QStringList startNotices;
    if (!m_program.quits().isEmpty()) {
        const qsizetype toldBefore = m_stepNotices.size();
        const qsizetype leftOutBefore = m_stepLeftOut;
        afterQuit();
        startNotices = m_stepNotices.mid(toldBefore);
        m_stepNotices.resize(toldBefore);
        m_stepLeftOut = leftOutBefore;
    }

    QList<Breach> breaches;
    if (ms > slowStepMs())
        breaches.append({QStringLiteral("slow"),
                         QStringLiteral("the step kept the program busy for %1 s").arg(ms / 1000)});
    if (!rested)
        breaches.append({QStringLiteral("rest"), QStringLiteral("events keep coming with no input")});
    if (m_paints.keepsPainting())
        breaches.append(
            {QStringLiteral("paint"),
             QStringLiteral("the windows keep repainting with no input: %1").arg(m_paints.lastPainted)});
    if (shownWindows().isEmpty()) {
        QStringList hidden;
        for (Form *f : testing::allWindows())
            hidden << f->objectName();
        breaches.append(
            {QStringLiteral("window"),
             QStringLiteral("no program window is shown, yet the program has not quit (hidden: %1)")
                 .arg(hidden.join(QStringLiteral(", ")))});
    }
    // One input tells at most one thing (a double click is two clicks, typed text a key
    // each); a question asked may bring its own answer's notice. Questions found gone
    // on the way are told once per input, beside what the input itself tells.
    const qsizetype inputs = action.kind == Action::Kind::Type ? qMax<qsizetype>(1, action.text.size())
                             : action.twice                    ? 2
                                                               : 1;
    if (m_stepNotices.size() > inputs + asked() - askedBefore + qMin(m_stepLeftOut, inputs))
        breaches.append(
            {QStringLiteral("notices"), QStringLiteral("one step brought up %1 notices: %2")
                                            .arg(m_stepNotices.size())
                                            .arg(m_stepNotices.mid(0, 3).join(QStringLiteral("; ")))});
    if (startNotices.size() > 1)
        breaches.append(
            {QStringLiteral("notices"), QStringLiteral("the start after a quit brought up %1 notices: %2")
                                            .arg(startNotices.size())
                                            .arg(startNotices.mid(0, 3).join(QStringLiteral("; ")))});
    if (action.kind == Action::Kind::Mouse && action.button == Qt::RightButton)
        m_other.spellingMayHaveReplaced();
    // The student's own editing may take a correction back in place.
    const bool editing = action.kind == Action::Kind::Key || action.kind == Action::Kind::Type ||
                         action.kind == Action::Kind::Commit ||
                         (action.kind == Action::Kind::Mouse &&
                          (action.button == Qt::RightButton || action.window != QLatin1String("frmMain")));
    // What a step of the student's stores as the last test can be resumed: Exit, Quit, a
    // chapter chosen in the study window. The other program's own changes are its own.
    if (action.kind != Action::Kind::OtherProgram && m_invariants.lastTestPrint() != lastTest)
        breaches += m_invariants.lastTestBreaches();
    return breaches + refused + studyWindowBreaches(before) + m_counts.after(panelAnswered) +
           m_visit.after(m_invariants.bank(), panelAnswered, action.window == QLatin1String("frmMain"),
                         m_stepDeleted) +
           m_other.shownQuestionBreaches() + m_invariants.check() +
           m_typing.after(asked(), m_invariants.bank(), editing);
}

void Walk::arm()
{
    m_other.noteSet();
    m_armed = true;
    m_betweenFailure.clear();
    m_begun.clear();
    data::setBeforeChangeHook([this](data::Database &) {
        if (m_armed) {
            m_armed = false;
            const QString did = m_other.actBeforeChange([this](int bound) { return dice(bound); });
            m_notes->note(QStringLiteral("  right before the program's change: ") + did);
            if (m_config.trace)
                std::fprintf(stderr, "      before the program's change: %s\n", qPrintable(did));
            m_betweenFailure = m_other.failure();
            ++m_result.betweenActs;
            // What the other program did to the last test (renamed its chapter, stored its
            // own) is its own: the step's writes are judged from here on.
            m_lastTestAtAct = m_invariants.lastTestPrint();
        }
        // Every change begun from the act on, with the bank as it stands before it.
        m_begun.append({m_stepNotices.size(), asked(), m_other.bankPrint()});
    });
}

void Walk::disarm()
{
    data::setBeforeChangeHook(nullptr);
    m_armed = false;
    m_begun.clear();
}

QList<Breach> Walk::refusalBreaches()
{
    if (m_begun.isEmpty())
        return {};
    const QString now = m_other.bankPrint();
    for (qsizetype k = m_begun.first().notices; k < m_stepNotices.size(); ++k) {
        // A write refused tells what another program changed "since it was shown" or
        // "meanwhile".
        const QString &notice = m_stepNotices.at(k);
        if (!notice.contains(QLatin1String("meanwhile")) &&
            !notice.contains(QLatin1String("since it was shown")))
            continue;
        // The refused change is the last one begun before its notice.
        const ChangeBegun *refused = nullptr;
        for (const ChangeBegun &c : m_begun)
            if (c.notices <= k)
                refused = &c;
        if (!refused || refused->asked != asked() || refused->bank == now)
            continue;
        return {{QStringLiteral("refusal"),
                 QStringLiteral("after the write was refused (%1) the step changed the bank without asking")
                     .arg(notice.left(200))}};
    }
    return {};
}

int Walk::asked() const
{
    return m_dialogs->confirms + m_dialogs->questions;
}

// ---- Performing ----

QWidget *Walk::keyTarget(const QString &window)
{
    if (window == QLatin1String("popup")) {
        QWidget *popup = QApplication::activePopupWidget();
        return popup && popup->focusWidget() ? popup->focusWidget() : popup;
    }
    Form *w = shownWindow(window);
    if (!w)
        return nullptr;
    activate(w);
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->isVisible() && focus->window() == w ? focus : w;
}

void Walk::run(Action &a)
{
    using Kind = Action::Kind;
    switch (a.kind) {
    case Kind::Mouse: {
        QWidget *top = nullptr;
        if (a.window == QLatin1String("popup"))
            top = QApplication::activePopupWidget();
        else if (Form *w = shownWindow(a.window))
            top = activate(w);
        if (!top) {
            skipped(a);
            return;
        }
        QPoint local;
        QWidget *target = widgetAt(top, a.at, &local);
        reached(a, target);
        if (a.button == Qt::RightButton) {
            // A context menu runs its own event loop; it is answered from there.
            QTimer::singleShot(0, [this] { answerContextMenu(); });
            contextClick(target, local);
        } else if (a.twice) {
            mouseDoubleClick(target, a.button, local);
        } else {
            mouseClick(target, a.button, local);
        }
        return;
    }
    case Kind::Key:
    case Kind::Type:
    case Kind::Commit: {
        QWidget *target = keyTarget(a.window);
        if (!target) {
            skipped(a);
            return;
        }
        reached(a, target);
        if (a.kind == Kind::Key)
            keyClick(target, a.key, a.modifiers, a.text);
        else if (a.kind == Kind::Type)
            m_typed = typeKeys(target, a.text);
        else
            commitText(target, a.text);
        return;
    }
    case Kind::CloseBox:
        if (Form *w = shownWindow(a.window); w && (w->windowFlags() & Qt::WindowCloseButtonHint))
            w->close();
        else
            m_notes->note(QStringLiteral("  (no close box)"));
        return;
    case Kind::Time: {
        QList<QPair<QPointer<platform::Timer>, int>> hurried;
        for (Form *f : testing::allWindows())
            for (platform::Timer *t : f->findChildren<platform::Timer *>())
                if (t->isArmed()) {
                    hurried.append({t, t->period()});
                    t->setPeriod(0);
                }
        QCoreApplication::processEvents();
        for (auto &[t, period] : hurried)
            if (t)
                t->setPeriod(period);
        return;
    }
    case Kind::ClearClipboard:
        QApplication::clipboard()->clear();
        return;
    case Kind::SetClipboard:
        QApplication::clipboard()->setText(a.text);
        return;
    case Kind::ClosePopup:
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        return;
    case Kind::OtherProgram: {
        const QString did = m_other.act([this](int bound) { return dice(bound); });
        m_notes->note(QStringLiteral("  ") + did);
        if (m_config.trace)
            std::fprintf(stderr, "      %s\n", qPrintable(did));
        return;
    }
    }
}

void Walk::reached(const Action &a, const QWidget *target)
{
    if (!m_replaying) {
        if (&a == m_running) // not the choice in a context menu the step opened
            m_file.reached(nameOf(target));
        return;
    }
    // A play of fewer steps can leave the focus or a window elsewhere than the walk did.
    if (!a.target.isEmpty() ? a.target != nameOf(target) : !a.description.contains(nameOf(target)))
        m_notes->note(QStringLiteral("  (in this play: %1)").arg(nameOf(target)));
}

void Walk::skipped(Action &a)
{
    a.skipped = true;
    m_notes->note(QStringLiteral("  (not there: skipped)"));
}

void Walk::answerContextMenu()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return;
    QPointer<QWidget> guard(popup);
    Action inMenu;
    if (!chooseSuggestion(popup, &inMenu))
        inMenu = chooseInPopup(popup);
    m_notes->note(QStringLiteral("  context menu: ") + inMenu.description);
    Action copy = inMenu; // its own dice stay with the right click
    run(copy);
    if (guard && guard->isVisible()) {
        m_notes->note(QStringLiteral("  context menu left open: closed"));
        guard->close();
    }
}

} // namespace monkey
