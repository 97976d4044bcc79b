#pragma once

// Thin control classes where Qt's own widgets do not keep what the program sets.

#include <QComboBox>
#include <QFrame>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

class QSlider;

namespace platform {

class MovieOut;

using Picture = std::shared_ptr<const QPixmap>;

// Resolves a catalogue picture by name (installed at start-up; none by default).
void setPictureSource(std::function<Picture(const QString &)> source);
Picture picture(const QString &name);
// Starts reading a picture that will soon be asked for, so that asking costs less
// (installed at start-up beside the source; none by default, and then it does nothing).
void setPictureReadAhead(std::function<void(const QString &)> readAhead);
void readPictureAhead(const QString &name);

// Unselects every radio button that is a direct child of parent (Qt's
// exclusive groups otherwise refuse to leave all buttons off).
void clearRadioGroup(QWidget *parent);

// A canvas keeps the very picture object it was given as backdrop, so code can
// compare identities (a drawn radio button is "on" when its backdrop is radOn).
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);
    Picture backdrop() const;
    void setBackdrop(Picture picture);
    // The backdrop a declaration names: taken from the picture source only when
    // it is painted or asked for, so that one the skin replaces before it is seen
    // is never decoded.
    void setDeclaredBackdrop(const QString &name);
    // Extra drawing after the backdrop (the window's Paint handler).
    std::function<void(QPainter &)> paintHook;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable Picture m_backdrop;
    mutable std::function<Picture()> m_declared;
};

// A list box: rows of one or more columns, with optional cell painting.
class ListBox : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    void setColumns(int count);
    void addRow(const QString &text);
    void addRow(const QStringList &cells);
    void removeRow(int row);
    void deleteAllRows();
    int rowCount() const;
    QString cell(int row, int column) const;
    int listIndex() const; // -1 when nothing is selected
    void setListIndex(int row);
    QString selectedText() const; // first cell of the selected row, or empty

    // Background painting of a cell; return true when the cell was painted.
    std::function<bool(QPainter &, int row, int column, const QRect &)> cellBackgroundPaint;
};

// A combo box that keeps its list index as set; editable with auto-completion.
// Not editable, it is a pop-up menu: one height whatever place it is given,
// drawn at the top of its place, so a control declared in the rest of that
// place is not drawn over it.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr, bool editable = true);
    void addRow(const QString &text) { addItem(text); }
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int drawnHeight() const;
    void fitMask();
};

// A small arrow button; the facing value is kept as declared.
class PopupArrow : public QToolButton
{
    Q_OBJECT
public:
    explicit PopupArrow(int facing, QWidget *parent = nullptr);
    int facing() const { return m_facing; }

private:
    int m_facing;
};

// A progress bar that keeps the value and maximum the program sets, even
// outside the range it can draw.
class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    int rawValue() const { return m_value; }
    int rawMaximum() const { return m_maximum; }
    void setRawValue(int value);
    void setRawMaximum(int maximum);

private:
    void sync();
    int m_value = 0;
    int m_maximum = 100;
};

// A filled rectangle whose colour is read back as set.
class ColorRect : public QFrame
{
    Q_OBJECT
public:
    explicit ColorRect(QWidget *parent = nullptr);
    QColor fillColor() const { return m_color; }
    void setFillColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
};

// Multi-line edit field. Every paste (the keys, the menus, the middle button)
// and every drop inserts plain text, read from the data object once: another
// program that owns the clipboard may change what it offers, or quit, between
// two questions, and Qt's own insertion then reads past the end of the format
// list it was given. A data object without text inserts nothing, and a
// read-only field nothing at all (paste_refusal.h says why).
class TextEdit : public QTextEdit
{
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Multi-line styled edit field; the spell checker derives its checking field from it.
class StyledEdit : public TextEdit
{
    Q_OBJECT
public:
    explicit StyledEdit(QWidget *parent = nullptr);
};

// Plays a movie file with sound under a small controller (play/pause and
// position); shows nothing until a movie is set. It takes the movie's own size
// (plus the controller) once the movie is read, and stops when it is hidden.
class MoviePlayer : public QWidget
{
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget *parent = nullptr);
    ~MoviePlayer() override;
    void setMovie(const QString &path);
    QString movie() const { return m_path; }
    void play();
    void stop();
    bool isPlaying() const;

    // Why no movie can be played at all (the media module cannot be had), or
    // empty; set when a movie is set.
    QString unavailable() const { return m_unavailable; }

signals:
    // The movie set cannot be played: no movie, a format the player does not
    // know, or no player at all (unavailable() says why).
    void failed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    bool ensurePlayer();
    void fitToMovie(QSize frame);
    void fail();
    bool m_failed = false;
    bool m_firstFrameAsked = false;
    QString m_path;
    QString m_unavailable;
    // The picture and its controller, made with the first movie set.
    std::unique_ptr<MovieOut> m_player;
};

} // namespace platform
