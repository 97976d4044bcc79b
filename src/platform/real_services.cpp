#include "platform/real_services.h"

#include "platform/dialog_printing.h"
#include "platform/espeak_speech.h"
#include "platform/media_out.h"
#include "platform/modules.h"
#include "platform/print_module.h"
#include "platform/printing.h"
#include "platform/services.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QStyle>
#include <QTimer>

namespace platform {

namespace {

class MessageBoxDialogs final : public Dialogs
{
public:
    void notice(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool confirm(const QString &text, Default byDefault) override
    {
        QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(byDefault == Default::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    Answer ask(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, QString(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }
    QString openFile(const QString &folder, const QString &filter, const QString &title) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }
    std::optional<QColor> pickColor(const QColor &initial, const QString &prompt) override
    {
        const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }
    QStringList typefaces() override { return QFontDatabase::families(); }
};

class WaitCursor final : public Cursor
{
public:
    void setWait(bool on) override
    {
        if (on == m_on)
            return;
        m_on = on;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_on = false;
};

class PlayerMedia final : public Media
{
public:
    // The sound starts from the event loop: making the first player starts the
    // whole media system, which must not keep the window that asked from showing.
    void playSound(const QString &path) override
    {
        m_pending = path;
        QTimer::singleShot(0, &m_context, [this] {
            if (m_pending.isNull())
                return;
            if (!m_player) {
                QString reason;
                MediaModule *media = openModule<MediaModule>(&reason);
                // The only sound is the start sound, which nobody asked for: a
                // program without it still starts without a word to the student.
                if (!media) {
                    qWarning("The start sound cannot be played: %s", qPrintable(reason));
                    return;
                }
                m_player.reset(media->makeSound());
            }
            m_player->play(m_pending);
            m_pending.clear();
        });
    }
    void stopSound() override
    {
        m_pending.clear();
        if (m_player)
            m_player->stop();
    }

private:
    QObject m_context; // ends a sound still waiting to start with the service
    QString m_pending;
    std::unique_ptr<SoundOut> m_player;
};

// The first standard icon of a run (the buttons of a message box carry one where the
// style says so) makes Qt read the icon theme's index, some thousand lines, which the
// first notice of the run waited for (20 to 40 ms, longer than the box itself). It is
// read once the first window of the run has painted, on the loop's next turn, so that
// notice shows the same box at once.
class IconThemeReadAhead final : public QObject
{
public:
    IconThemeReadAhead() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (QStyle *style = QApplication::style();
                style && style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons))
                style->standardIcon(QStyle::SP_DialogOkButton);
            deleteLater();
        });
        return false;
    }
};

} // namespace

std::unique_ptr<Dialogs> makeMessageBoxDialogs()
{
    return std::make_unique<MessageBoxDialogs>();
}

std::unique_ptr<Media> makePlayerMedia()
{
    return std::make_unique<PlayerMedia>();
}

std::unique_ptr<Printing> makeDialogPrinting()
{
    return std::make_unique<DialogPrinting>([](QString *reason) { return openModule<PrintModule>(reason); });
}

void installRealServices()
{
    install(makeMessageBoxDialogs());
    new IconThemeReadAhead; // deletes itself once done
    install(std::make_unique<WaitCursor>());
    install(makePlayerMedia());
    install(std::make_unique<EspeakSpeech>());
    install(makeDialogPrinting());
}

} // namespace platform
