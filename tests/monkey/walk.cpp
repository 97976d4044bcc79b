#include "monkey/walk.h"

#include "app/application.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "monkey/events.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "support/random_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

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
    if (bound <= 1)
        return 0;
    return int(std::uniform_int_distribution<quint32>(0, quint32(bound - 1))(m_rng));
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
    int total = 0;
    for (const auto &[name, w] : kinds())
        total += weight(name, w);
    int pick = dice(total);
    for (const auto &[name, w] : kinds())
        if ((pick -= weight(name, w)) < 0)
            return name;
    return QStringLiteral("control");
}

void Walk::start(bool freshBank)
{
    if (freshBank) {
        m_invariants.close();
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
    m_trail.note(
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
                                               m_trail.note(line);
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

bool Walk::step(int n)
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        inPopup(popup);
    } else {
        const QList<Form *> windows = shownWindows();
        if (windows.isEmpty()) {
            fail(QStringLiteral("no program window is shown, yet the program has not quit"));
            return false;
        }
        Form *w = windows.at(dice(int(windows.size())));
        const QString kind = pickKind();
        if (kind == QLatin1String("control"))
            clickControl(w, Qt::LeftButton, false);
        else if (kind == QLatin1String("area"))
            clickArea(w, Qt::LeftButton, false);
        else if (kind == QLatin1String("right"))
            chance(50) ? clickControl(w, Qt::RightButton, false) : clickArea(w, Qt::RightButton, false);
        else if (kind == QLatin1String("double"))
            chance(70) ? clickControl(w, Qt::LeftButton, true) : clickArea(w, Qt::LeftButton, true);
        else if (kind == QLatin1String("type"))
            typeText(false);
        else if (kind == QLatin1String("long"))
            typeText(true);
        else if (kind == QLatin1String("key"))
            pressKey();
        else if (kind == QLatin1String("shortcut"))
            pressShortcut(w);
        else if (kind == QLatin1String("menu"))
            openMenu(w);
        else if (kind == QLatin1String("close"))
            closeBox(w);
        else if (kind == QLatin1String("time"))
            letTimePass();
        else
            changeClipboard();
    }
    settle();

    if (!m_program.quits().isEmpty()) {
        afterQuit();
    }
    QList<Breach> breaches;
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
    breaches += m_invariants.check();
    if (breaches.isEmpty())
        return true;
    QStringList unknown, known;
    for (const Breach &b : breaches)
        (m_config.knownFaults.contains(b.rule) ? known : unknown)
            .append(QStringLiteral("[%1] %2").arg(b.rule, b.detail));
    if (!unknown.isEmpty()) {
        fail(QStringLiteral("the bank broke a rule: ") + (unknown + known).join(QStringLiteral("; ")));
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
    m_result.knownFaultReports << m_trail.text();
    m_trail.setHeader(QStringLiteral("seed %1, budget %2 steps").arg(m_config.seed).arg(m_config.steps));
    const bool bankBroke = std::any_of(breaches.begin(), breaches.end(),
                                       [](const Breach &b) { return b.rule != QLatin1String("window"); });
    m_trail.note(bankBroke ? QStringLiteral("known fault; started again on a fresh bank")
                           : QStringLiteral("known fault; started again"));
    ++m_result.restarts;
    testing::ProgramFixture::closeWindows();
    start(bankBroke);
    return true;
}

// ---- Actions ----

QString Walk::clickControl(Form *w, Qt::MouseButton button, bool twice)
{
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
    if (controls.isEmpty())
        return clickArea(w, button, twice);
    QWidget *c = controls.at(pickWeighted(weights));
    const QPoint at = chance(50) ? c->rect().center() : QPoint(dice(c->width()), dice(c->height()));
    activate(w);
    return clickAt(c, at, button, twice);
}

QString Walk::clickArea(Form *w, Qt::MouseButton button, bool twice)
{
    activate(w);
    return clickAt(w, QPoint(dice(qMax(1, w->width())), dice(qMax(1, w->height()))), button, twice);
}

QString Walk::clickAt(QWidget *top, QPoint pos, Qt::MouseButton button, bool twice)
{
    QPoint local;
    QWidget *target = widgetAt(top, pos, &local);
    const QString what = button == Qt::RightButton ? QStringLiteral("right click")
                         : twice                   ? QStringLiteral("double click")
                                                   : QStringLiteral("click");
    const QString caption = captionOf(target);
    const QString text =
        QStringLiteral("%1 %2%3 at %4")
            .arg(what, nameOf(target), caption.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(caption),
                 point(local));
    announce(text);
    if (button == Qt::RightButton) {
        // A context menu runs its own event loop; it is answered from there.
        QTimer::singleShot(0, [this] { answerContextMenu(); });
        contextClick(target, local);
    } else if (twice) {
        mouseDoubleClick(target, button, local);
    } else {
        mouseClick(target, button, local);
    }
    return text;
}

void Walk::answerContextMenu()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return;
    QPointer<QWidget> guard(popup);
    inPopup(popup);
    if (guard && guard->isVisible()) {
        m_trail.note(QStringLiteral("  context menu left open: closed"));
        guard->close();
    }
}

QString Walk::inPopup(QWidget *popup)
{
    QString text;
    auto *menu = qobject_cast<QMenu *>(popup);
    const int pick = dice(100);
    if (pick < 65) {
        QPoint at(dice(qMax(1, popup->width())), dice(qMax(1, popup->height())));
        QString item;
        if (menu && !menu->actions().isEmpty()) {
            QList<int> weights;
            for (QAction *item : menu->actions())
                weights << m_config.weights.value(item->text().remove(QLatin1Char('&')), kOneControl);
            QAction *a = menu->actions().at(pickWeighted(weights));
            at = menu->actionGeometry(a).center();
            item = QStringLiteral(" \"%1\"").arg(a->text().remove(QLatin1Char('&')));
        }
        QPoint local;
        QWidget *target = widgetAt(popup, at, &local);
        text = QStringLiteral("click in pop-up %1%2 at %3").arg(nameOf(target), item, point(local));
        announce(text);
        mouseClick(target, Qt::LeftButton, local);
    } else if (pick < 90) {
        static const QList<QPair<int, QString>> keys{{Qt::Key_Escape, "Escape"},
                                                     {Qt::Key_Return, "Return"},
                                                     {Qt::Key_Down, "Down"},
                                                     {Qt::Key_Up, "Up"}};
        const auto &[key, name] = keys.at(dice(int(keys.size())));
        QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
        text = QStringLiteral("key %1 in pop-up %2").arg(name, nameOf(popup));
        announce(text);
        keyClick(target, key);
    } else {
        text = QStringLiteral("click outside pop-up %1: it closes").arg(nameOf(popup));
        announce(text);
        popup->close();
    }
    return text;
}

QWidget *Walk::keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    const QList<Form *> windows = shownWindows();
    QWidget *active = QApplication::activeWindow();
    if (!active || !windows.contains(active)) {
        if (windows.isEmpty())
            return nullptr;
        active = activate(windows.at(dice(int(windows.size()))));
    }
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && focus->window() == active)
        return focus;
    return active;
}

QString Walk::randomText()
{
    QString text;
    const int pieces = 1 + dice(6);
    for (int i = 0; i < pieces; ++i)
        text += kPieces.at(dice(int(kPieces.size())));
    return text;
}

QString Walk::typeText(bool longText)
{
    QWidget *target = keyTarget();
    if (!target)
        return {};
    QString text = randomText();
    if (longText) {
        const int size = 500 + dice(20000);
        while (text.size() < size)
            text += randomText();
    }
    const bool viaInputMethod = longText && target->testAttribute(Qt::WA_InputMethodEnabled);
    const QString line = QStringLiteral("%1 \"%2\" into %3")
                             .arg(viaInputMethod ? QStringLiteral("commit") : QStringLiteral("type"),
                                  shown(text), nameOf(target));
    announce(line);
    if (viaInputMethod)
        commitText(target, text);
    else
        typeKeys(target, longText ? text.left(300) : text);
    return line;
}

QString Walk::pressKey()
{
    QWidget *target = keyTarget();
    if (!target)
        return {};
    QString line;
    if (chance(15)) {
        const auto &[combo, name] = kEditKeys.at(dice(int(kEditKeys.size())));
        line = QStringLiteral("key %1 to %2").arg(name, nameOf(target));
        announce(line);
        keyClick(target, combo.key(), combo.keyboardModifiers());
    } else {
        const auto &[key, name] = kKeys.at(dice(int(kKeys.size())));
        line = QStringLiteral("key %1 to %2").arg(name, nameOf(target));
        announce(line);
        const QString typed = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                              : key == Qt::Key_Tab                          ? QStringLiteral("\t")
                              : key == Qt::Key_Escape                       ? QString(QChar(27))
                              : key == Qt::Key_Space                        ? QStringLiteral(" ")
                              : key == Qt::Key_Backspace                    ? QString(QChar(8))
                                                                            : QString();
        keyClick(target, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, typed);
    }
    return line;
}

QString Walk::pressShortcut(Form *w)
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
    QAction *a = actions.at(pickWeighted(weights));
    if (!a)
        return pressKey();
    const QKeyCombination combo = a->shortcut()[0];
    activate(w);
    QWidget *target = keyTarget();
    const QString line =
        QStringLiteral("shortcut %1 (%2) to %3")
            .arg(a->shortcut().toString(), a->text().remove(QLatin1Char('&')), nameOf(target));
    announce(line);
    keyClick(target, combo.key(), combo.keyboardModifiers());
    return line;
}

QString Walk::openMenu(Form *w)
{
    auto *bar = qobject_cast<QMenuBar *>(w->menuWidget());
    QList<QAction *> titles;
    if (bar)
        for (QAction *a : bar->actions())
            if (a->isVisible())
                titles << a;
    if (titles.isEmpty())
        return clickArea(w, Qt::LeftButton, false);
    QAction *title = titles.at(dice(int(titles.size())));
    activate(w);
    const QString line = QStringLiteral("open menu \"%1\" of %2").arg(title->text().remove('&'), nameOf(w));
    announce(line);
    mouseClick(bar, Qt::LeftButton, bar->actionGeometry(title).center());
    return line;
}

QString Walk::closeBox(Form *w)
{
    const QString line = QStringLiteral("close box of %1").arg(nameOf(w));
    announce(line);
    if (w->windowFlags() & Qt::WindowCloseButtonHint)
        w->close();
    else
        m_trail.note(QStringLiteral("  (the window has no close box)"));
    return line;
}

QString Walk::letTimePass()
{
    QStringList fired;
    QList<QPair<QPointer<platform::Timer>, int>> hurried;
    for (Form *f : allWindows())
        for (platform::Timer *t : f->findChildren<platform::Timer *>())
            if (t->isArmed()) {
                fired << f->objectName() + '.' + t->objectName();
                hurried.append({t, t->period()});
                t->setPeriod(0);
            }
    const QString line =
        QStringLiteral("time passes: %1")
            .arg(fired.isEmpty() ? QStringLiteral("no timer armed") : fired.join(QStringLiteral(", ")));
    announce(line);
    QCoreApplication::processEvents();
    for (auto &[t, period] : hurried)
        if (t)
            t->setPeriod(period);
    return line;
}

QString Walk::changeClipboard()
{
    QString line;
    if (chance(50)) {
        line = QStringLiteral("another program empties the clipboard");
        announce(line);
        QApplication::clipboard()->clear();
    } else {
        const QString text = randomText();
        line = QStringLiteral("another program copies \"%1\"").arg(shown(text));
        announce(line);
        QApplication::clipboard()->setText(text);
    }
    return line;
}

} // namespace monkey
