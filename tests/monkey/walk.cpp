#include "monkey/walk.h"

#include "app/application.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "monkey/events.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "speller/fixture.h"
#include "support/random_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using platform::Form;

namespace monkey {

namespace {

// The small bank of the walk: the sample chapters (one with an apostrophe), a
// chapter whose name differs from a typed one only by case, and a few
// questions in the Elephant Memory.
bankgen::Bank walkBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.addChapter(QStringLiteral("Technician T0 - Safety"), 5);
    bank.questions[2].elephant = QStringLiteral("X");
    bank.questions[5].elephant = QStringLiteral("X");
    bank.questions[0].x = QStringLiteral("X");
    bank.questions[0].remember = QStringLiteral("X");
    bank.settings.lastChapter = QStringLiteral("Safety Rules");
    bank.markRows = 100;
    return bank;
}

const QStringList kDictionary{"question",   "questions", "answer",  "safety", "rules", "ohm", "law",
                              "road",       "signs",     "chapter", "of",     "the",   "is",  "a",
                              "technician", "test",      "brien",   "all",    "and",   "to"};

// Pieces of typed text: plain words, quotes and SQL, names the bank knows in
// another case, "All", blanks, and text outside ASCII.
const QStringList kPieces{
    QStringLiteral("q"),
    QStringLiteral("Answer"),
    QStringLiteral("A"),
    QStringLiteral("b"),
    QStringLiteral("d"),
    QStringLiteral("42"),
    QStringLiteral("0"),
    QStringLiteral("-1"),
    QStringLiteral(" "),
    QStringLiteral("   "),
    QStringLiteral("'"),
    QStringLiteral("\""),
    QStringLiteral("''"),
    QStringLiteral("`"),
    QStringLiteral("\\"),
    QStringLiteral("%"),
    QStringLiteral("_"),
    QStringLiteral("&"),
    QStringLiteral("<b>"),
    QStringLiteral("O'Brien"),
    QStringLiteral("'; drop table Questions; --"),
    QStringLiteral("All"),
    QStringLiteral("all "),
    QStringLiteral(" ALL"),
    QStringLiteral("technician t0 - safety"),
    QStringLiteral("ohm's law"),
    QStringLiteral("Safety Rules "),
    QStringLiteral("中"),
    QStringLiteral("ñ"),
    QStringLiteral("é"),
    QStringLiteral("Ω"),
    QStringLiteral("ß"),
    QStringLiteral("😀"),
    QStringLiteral("q中qñ中All"),
    QStringLiteral("\t"),
    QStringLiteral("Ünïcödé"),
};

const QList<QPair<int, QString>> kKeys{
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Shift+Tab"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
};

const QList<QPair<QKeyCombination, QString>> kEditKeys{
    {Qt::CTRL | Qt::Key_A, "Ctrl+A"}, {Qt::CTRL | Qt::Key_C, "Ctrl+C"}, {Qt::CTRL | Qt::Key_V, "Ctrl+V"},
    {Qt::CTRL | Qt::Key_X, "Ctrl+X"}, {Qt::CTRL | Qt::Key_Z, "Ctrl+Z"},
};

QString nameOf(const QWidget *w)
{
    QStringList parts;
    for (const QObject *o = w; o; o = o->parent()) {
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            parts.prepend(o->objectName());
        if (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow())
            break;
    }
    if (parts.isEmpty())
        return QString::fromLatin1(w->metaObject()->className());
    return parts.join(QLatin1Char('.')) + (w->objectName().isEmpty()
                                               ? QStringLiteral(" (") + w->metaObject()->className() + ')'
                                               : QString());
}

QString captionOf(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().remove(QLatin1Char('&'));
    return {};
}

QString shown(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return text.size() > 60 ? text.left(40) + QStringLiteral("...(%1 chars)").arg(text.size()) : text;
}

// Every window of the program in a fixed order (the registry's own order varies from run to run).
QList<Form *> allWindows()
{
    QList<Form *> all = platform::Registry::all();
    std::sort(all.begin(), all.end(), [](const Form *a, const Form *b) {
        return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
    });
    return all;
}

// A step that keeps the program busy this long is a fault: the student sees a frozen window.
constexpr qint64 kSlowStepMs = 10000;

// The weight of a control or menu item that the walk's weights do not name.
constexpr int kOneControl = 4;

QString point(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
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
        {"control", 30}, {"area", 6},     {"right", 4}, {"double", 5}, {"type", 10}, {"long", 2},
        {"key", 14},     {"shortcut", 6}, {"menu", 4},  {"close", 1},  {"time", 1},  {"clipboard", 1},
    };
    return all;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++count;
        lastPainted = watched->objectName();
    }
    return false;
}

bool PaintCounter::keepsPainting()
{
    // With no input and no timer due, painting dies out within two rounds (an
    // update request, then the paint); paint in every pair of a few rounds in a
    // row means that painting causes painting.
    for (int pair = 0; pair < 4; ++pair) {
        const int before = count;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (count == before)
            return false;
    }
    return true;
}

Walk::Walk(WalkConfig config) : m_config(std::move(config)), m_rng(m_config.seed)
{
    qApp->installEventFilter(&m_paints);
}

Walk::~Walk()
{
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
    if (m_running)
        m_running->drawn.append(value);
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
        if (!m_invariants.open(m_bank))
            qFatal("cannot open the walk's bank");
    }
    m_program.recordQuits();
    DiruzEreziru::reset();
    platform::form<frmSplash>();
    settle();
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
                                               if (m_config.trace)
                                                   std::fprintf(stderr, "      %s\n", qPrintable(line));
                                           });
    m_dialogs->weights = {weight("yes", 3), weight("no", 3), weight("enter", 2), weight("escape", 2)};
    platform::install(std::unique_ptr<platform::Dialogs>(m_dialogs));
    platform::Registry::setOnLastWindowClosed([] { app::quit(0); });
    m_trail.setHeader(QStringLiteral("seed %1, budget %2 steps").arg(m_config.seed).arg(m_config.steps));
    installCrashReport(&m_trail, qEnvironmentVariableIntValue("MONKEY_HANG_SECONDS") > 0
                                     ? qEnvironmentVariableIntValue("MONKEY_HANG_SECONDS")
                                     : 60);
    QApplication::clipboard()->clear();
    start(true);
    for (m_step = 1; m_step <= m_config.steps && m_result.ok; ++m_step) {
        if (!step(m_step))
            break;
        m_result.steps = m_step;
        stepDone();
    }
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
    m_trail.setHeader(QStringLiteral("seed %1, step %2 of %3: %4")
                          .arg(m_config.seed)
                          .arg(m_step)
                          .arg(m_config.steps)
                          .arg(what));
    m_result.ok = false;
    m_result.failure = m_trail.text();
}

QList<Form *> Walk::shownWindows() const
{
    QList<Form *> out;
    if (QWidget *modal = QApplication::activeModalWidget())
        if (auto *f = qobject_cast<Form *>(modal->window()); f && f->isVisible())
            return {f};
    for (Form *f : allWindows())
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

void Walk::settle()
{
    // One-shot timers of a handler come due at once: their order is kept, the
    // wall clock plays no part, and a walk repeats step by step.
    QList<QPair<QPointer<platform::Timer>, int>> hurried;
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (auto &[t, period] : hurried)
            if (t)
                t->setPeriod(period);
        hurried.clear();
        for (Form *f : allWindows())
            for (platform::Timer *t : f->findChildren<platform::Timer *>())
                if (t->isArmed() && t->mode() == platform::TimerMode::Single && t->period() <= 2000) {
                    hurried.append({t, t->period()});
                    t->setPeriod(0);
                }
        if (hurried.isEmpty())
            break;
    }
    for (auto &[t, period] : hurried)
        if (t)
            t->setPeriod(period);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Walk::step(int n)
{
    Action action;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        action = chooseInPopup(popup);
    } else {
        const QList<Form *> windows = shownWindows();
        if (windows.isEmpty()) {
            fail(QStringLiteral("no program window is shown, yet the program has not quit"));
            return false;
        }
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
        else
            action = chooseClipboard();
    }
    announce(action.description);
    const QList<Breach> breaches = perform(action);
    if (m_config.shrinkSeconds > 0)
        m_history.append(action);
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
    m_trail.setHeader(QStringLiteral("seed %1, step %2: known fault (%3): %4")
                          .arg(m_config.seed)
                          .arg(n)
                          .arg(owners.join(QStringLiteral(", ")), known.join(QStringLiteral("; "))));
    QString report = m_trail.text();
    if (m_config.shrinkSeconds > 0)
        report += shrink(breaches.first().rule);
    m_result.knownFaultReports << report;
    m_trail.setHeader(QStringLiteral("seed %1, budget %2 steps").arg(m_config.seed).arg(m_config.steps));
    const bool bankBroke = std::any_of(breaches.begin(), breaches.end(),
                                       [](const Breach &b) { return b.rule != QLatin1String("window"); });
    m_notes->note(bankBroke ? QStringLiteral("known fault; started again on a fresh bank")
                            : QStringLiteral("known fault; started again"));
    ++m_result.restarts;
    testing::ProgramFixture::closeWindows();
    // After the plays of a cut-down the bank is where the last play left it.
    start(bankBroke || m_config.shrinkSeconds > 0);
    return true;
}

QList<Breach> Walk::perform(Action &action)
{
    QElapsedTimer took;
    took.start();
    m_running = &action;
    m_drawnAt = 0;
    run(action);
    settle();
    m_running = nullptr;
    const qint64 ms = took.elapsed();
    if (!m_program.quits().isEmpty())
        afterQuit();

    QList<Breach> breaches;
    if (ms > kSlowStepMs)
        breaches.append({QStringLiteral("slow"),
                         QStringLiteral("the step kept the program busy for %1 s").arg(ms / 1000)});
    if (m_paints.keepsPainting())
        breaches.append(
            {QStringLiteral("paint"),
             QStringLiteral("the windows keep repainting with no input: %1").arg(m_paints.lastPainted)});
    if (shownWindows().isEmpty()) {
        QStringList hidden;
        for (Form *f : allWindows())
            hidden << f->objectName();
        breaches.append(
            {QStringLiteral("window"),
             QStringLiteral("no program window is shown, yet the program has not quit (hidden: %1)")
                 .arg(hidden.join(QStringLiteral(", ")))});
    }
    return breaches + m_invariants.check();
}

// ---- Choosing ----

Action Walk::chooseClick(Form *w, Qt::MouseButton button, bool twice, bool onControl)
{
    QPoint at(dice(qMax(1, w->width())), dice(qMax(1, w->height())));
    if (onControl) {
        QList<QWidget *> controls;
        QList<int> weights;
        for (const QString &name : w->controlNames()) {
            QWidget *c = w->control(name);
            if (!c || !c->isVisibleTo(w) || c->width() <= 0 || c->height() <= 0)
                continue;
            const int cw = m_config.weights.value(captionOf(c), m_config.weights.value(name, kOneControl));
            if (cw <= 0)
                continue;
            controls << c;
            weights << cw;
        }
        if (!controls.isEmpty()) {
            QWidget *c = controls.at(pickWeighted(weights));
            at = c->mapTo(w, chance(50) ? c->rect().center() : QPoint(dice(c->width()), dice(c->height())));
        }
    }
    QPoint local;
    QWidget *target = widgetAt(w, at, &local);
    const QString what = button == Qt::RightButton ? QStringLiteral("right click")
                         : twice                   ? QStringLiteral("double click")
                                                   : QStringLiteral("click");
    const QString caption = captionOf(target);
    return {.kind = Action::Kind::Mouse,
            .window = QString::fromLatin1(w->metaObject()->className()),
            .at = at,
            .button = button,
            .twice = twice,
            .description = QStringLiteral("%1 %2%3 at %4")
                               .arg(what, nameOf(target),
                                    caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(caption),
                                    point(local))};
}

Action Walk::chooseInPopup(QWidget *popup)
{
    Action a{.window = QStringLiteral("popup")};
    auto *menu = qobject_cast<QMenu *>(popup);
    const int pick = dice(100);
    if (pick < 65) {
        a.kind = Action::Kind::Mouse;
        a.at = QPoint(dice(qMax(1, popup->width())), dice(qMax(1, popup->height())));
        QString item;
        if (menu && !menu->actions().isEmpty()) {
            QList<int> weights;
            for (QAction *entry : menu->actions())
                weights << m_config.weights.value(entry->text().remove(QLatin1Char('&')), kOneControl);
            QAction *entry = menu->actions().at(pickWeighted(weights));
            a.at = menu->actionGeometry(entry).center();
            item = QStringLiteral(" \"%1\"").arg(entry->text().remove(QLatin1Char('&')));
        }
        QPoint local;
        QWidget *target = widgetAt(popup, a.at, &local);
        a.description = QStringLiteral("click in pop-up %1%2 at %3").arg(nameOf(target), item, point(local));
    } else if (pick < 90) {
        static const QList<QPair<int, QString>> keys{{Qt::Key_Escape, "Escape"},
                                                     {Qt::Key_Return, "Return"},
                                                     {Qt::Key_Down, "Down"},
                                                     {Qt::Key_Up, "Up"}};
        const auto &[key, name] = keys.at(dice(int(keys.size())));
        a.kind = Action::Kind::Key;
        a.key = key;
        a.description = QStringLiteral("key %1 in pop-up %2").arg(name, nameOf(popup));
    } else {
        a.kind = Action::Kind::ClosePopup;
        a.description = QStringLiteral("click outside pop-up %1: it closes").arg(nameOf(popup));
    }
    return a;
}

QString Walk::keyWindow()
{
    if (QApplication::activePopupWidget())
        return QStringLiteral("popup");
    const QList<Form *> windows = shownWindows();
    QWidget *active = QApplication::activeWindow();
    if (active && windows.contains(active))
        return QString::fromLatin1(active->metaObject()->className());
    if (windows.isEmpty())
        return {};
    return QString::fromLatin1(windows.at(dice(int(windows.size())))->metaObject()->className());
}

QString Walk::randomText()
{
    QString text;
    const int pieces = 1 + dice(6);
    for (int i = 0; i < pieces; ++i)
        text += kPieces.at(dice(int(kPieces.size())));
    return text;
}

Action Walk::chooseTyping(bool longText)
{
    Action a{.kind = Action::Kind::Type, .window = keyWindow()};
    a.text = randomText();
    if (longText) {
        const int size = 500 + dice(20000);
        while (a.text.size() < size)
            a.text += randomText();
    }
    const QWidget *target = keyTarget(a.window);
    // Long text arrives in one piece where an input method could send it; else as the first keys of it.
    // While spell checking a long text is known to take minutes, spell fields get the short form.
    const bool slowField = qobject_cast<const platform::StyledEdit *>(target) &&
                           m_config.knownFaults.contains(QStringLiteral("slow"));
    if (longText && target && target->testAttribute(Qt::WA_InputMethodEnabled) && !slowField)
        a.kind = Action::Kind::Commit;
    else if (longText)
        a.text = a.text.left(300);
    a.description =
        QStringLiteral("%1 \"%2\" into %3")
            .arg(a.kind == Action::Kind::Commit ? QStringLiteral("commit") : QStringLiteral("type"),
                 shown(a.text), target ? nameOf(target) : QStringLiteral("nothing"));
    return a;
}

Action Walk::chooseKey()
{
    Action a{.kind = Action::Kind::Key, .window = keyWindow()};
    QString name;
    if (chance(15)) {
        const auto &[combo, comboName] = kEditKeys.at(dice(int(kEditKeys.size())));
        a.key = combo.key();
        a.modifiers = combo.keyboardModifiers();
        name = comboName;
    } else {
        const auto &[key, keyName] = kKeys.at(dice(int(kKeys.size())));
        a.key = key;
        a.modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        a.text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                 : key == Qt::Key_Tab                          ? QStringLiteral("\t")
                 : key == Qt::Key_Escape                       ? QString(QChar(27))
                 : key == Qt::Key_Space                        ? QStringLiteral(" ")
                 : key == Qt::Key_Backspace                    ? QString(QChar(8))
                                                               : QString();
        name = keyName;
    }
    const QWidget *target = keyTarget(a.window);
    a.description =
        QStringLiteral("key %1 to %2").arg(name, target ? nameOf(target) : QStringLiteral("nothing"));
    return a;
}

Action Walk::chooseShortcut(Form *w)
{
    // A plain key stands beside the window's shortcuts, so a window with a
    // single one (Quit) does not press it at every turn.
    QList<QAction *> actions{nullptr};
    QList<int> weights{kOneControl};
    for (QAction *a : w->findChildren<QAction *>())
        if (!a->shortcut().isEmpty()) {
            actions << a;
            weights << m_config.weights.value(a->text().remove(QLatin1Char('&')), kOneControl);
        }
    QAction *chosen = actions.at(pickWeighted(weights));
    if (!chosen)
        return chooseKey();
    const QKeyCombination combo = chosen->shortcut()[0];
    Action a{.kind = Action::Kind::Key,
             .window = QString::fromLatin1(w->metaObject()->className()),
             .key = combo.key(),
             .modifiers = combo.keyboardModifiers()};
    a.description =
        QStringLiteral("shortcut %1 (%2) in %3")
            .arg(chosen->shortcut().toString(), chosen->text().remove(QLatin1Char('&')), a.window);
    return a;
}

Action Walk::chooseMenu(Form *w)
{
    auto *bar = qobject_cast<QMenuBar *>(w->menuWidget());
    QList<QAction *> titles;
    if (bar)
        for (QAction *a : bar->actions())
            if (a->isVisible())
                titles << a;
    if (titles.isEmpty())
        return chooseClick(w, Qt::LeftButton, false, false);
    QAction *title = titles.at(dice(int(titles.size())));
    return {.kind = Action::Kind::Mouse,
            .window = QString::fromLatin1(w->metaObject()->className()),
            .at = bar->mapTo(w, bar->actionGeometry(title).center()),
            .description =
                QStringLiteral("open menu \"%1\" of %2").arg(title->text().remove('&'), nameOf(w))};
}

Action Walk::chooseTimePassing()
{
    QStringList armed;
    for (Form *f : allWindows())
        for (platform::Timer *t : f->findChildren<platform::Timer *>())
            if (t->isArmed())
                armed << f->objectName() + '.' + t->objectName();
    return {.kind = Action::Kind::Time,
            .description = QStringLiteral("time passes: %1")
                               .arg(armed.isEmpty() ? QStringLiteral("no timer armed")
                                                    : armed.join(QStringLiteral(", ")))};
}

Action Walk::chooseClipboard()
{
    if (chance(50))
        return {.kind = Action::Kind::ClearClipboard,
                .description = QStringLiteral("another program empties the clipboard")};
    Action a{.kind = Action::Kind::SetClipboard, .text = randomText()};
    a.description = QStringLiteral("another program copies \"%1\"").arg(shown(a.text));
    return a;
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
            typeKeys(target, a.text);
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
        for (Form *f : allWindows())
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
    }
}

void Walk::reached(const Action &a, const QWidget *target)
{
    // A play of fewer steps can leave the focus or a window elsewhere than the walk did.
    if (m_replaying && !a.description.contains(nameOf(target)))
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
    const Action inMenu = chooseInPopup(popup);
    m_notes->note(QStringLiteral("  context menu: ") + inMenu.description);
    Action copy = inMenu; // its own dice stay with the right click
    run(copy);
    if (guard && guard->isVisible()) {
        m_notes->note(QStringLiteral("  context menu left open: closed"));
        guard->close();
    }
}

// ---- Playing again, and cutting down ----

QList<Breach> Walk::replay(const QList<Action> &actions, Trail *trail)
{
    testing::ProgramFixture::closeWindows();
    QApplication::clipboard()->clear();
    Trail quiet(0);
    m_notes = trail ? trail : &quiet;
    m_replaying = true;
    start(true);
    QList<Breach> broken;
    m_skipped.clear();
    for (int i = 0; i < actions.size() && broken.isEmpty(); ++i) {
        Action a = actions.at(i);
        a.skipped = false;
        if (trail)
            trail->begin(i + 1, a.description);
        broken = perform(a);
        if (a.skipped)
            m_skipped.append(i);
        stepDone(); // the hang watch counts the steps of plays too
    }
    m_replaying = false;
    m_notes = &m_trail;
    return broken;
}

QString Walk::shrink(const QString &rule)
{
    const QList<Action> all = m_history;
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = qint64(m_config.shrinkSeconds) * 1000;
    Trail quiet(0);
    int plays = 0;
    auto breaks = [&](const QList<Action> &actions) {
        ++plays;
        for (const Breach &b : replay(actions, &quiet))
            if (b.rule == rule)
                return true;
        return false;
    };
    // The shortest tail that still breaks the rule, then single steps and runs
    // of steps left out while it still does.
    QList<Action> best;
    for (qsizetype tail = 1;; tail *= 2) {
        const QList<Action> candidate = all.mid(qMax<qsizetype>(0, all.size() - tail));
        if (breaks(candidate)) {
            best = candidate;
            break;
        }
        if (tail >= all.size() || clock.elapsed() > budget)
            return QStringLiteral("played again from a fresh bank, the %1 steps did not break [%2] again\n")
                .arg(all.size())
                .arg(rule);
    }
    // Steps that found nothing to act on (their window was not there) go first, all at once.
    if (!m_skipped.isEmpty()) {
        QList<Action> candidate = best;
        for (auto i = m_skipped.crbegin(); i != m_skipped.crend(); ++i)
            candidate.removeAt(*i);
        if (!candidate.isEmpty() && breaks(candidate))
            best = candidate;
    }
    for (qsizetype chunk = qMax<qsizetype>(1, best.size() / 2); chunk >= 1 && clock.elapsed() < budget;
         chunk /= 2) {
        for (qsizetype from = best.size() - chunk; from >= 0 && clock.elapsed() < budget; from -= chunk) {
            QList<Action> candidate = best;
            candidate.remove(from, chunk);
            if (!candidate.isEmpty() && breaks(candidate))
                best = candidate;
        }
    }
    Trail shown(int(best.size()) + 1);
    replay(best, &shown);
    shown.setHeader(
        QStringLiteral("%1 steps from a fresh bank break [%2] (cut down from %3 in %4 plays, %5 s):")
            .arg(best.size())
            .arg(rule)
            .arg(all.size())
            .arg(plays)
            .arg(clock.elapsed() / 1000));
    // The walk goes on from a state the plays left behind; it ends here anyway.
    return shown.text();
}

} // namespace monkey
