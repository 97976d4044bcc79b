#include "contents/frm_contents.h"
#include "contents/skin_list_delegate.h"
#include "contents/skin_table.h"
#include "data/premise.h"
#include "data/settings_row.h"
#include "platform/controls.h"
#include "platform/write_notice.h"

#include <QPainter>

namespace {

// The selected row takes its own background; the fill runs from the cell's
// corner over the whole list, so the space below the last row takes the
// colour too.
bool paintSkinRow(const frmContents &w, QStringView list, QPainter &g, int row)
{
    auto *box = w.ctl<platform::ListBox>(list);
    if (!box)
        return true;
    if (const contents::ContentsSkin *skin = contents::findContentsSkin(w.choice().skin())) {
        g.setPen(QColor::fromRgb(row != box->listIndex() ? skin->listRow : skin->listSelectedRow));
        g.fillRect(QRect(0, 0, box->width(), box->height()), g.pen().color());
    }
    return true;
}

bool paintSkinText(const frmContents &w, QPainter &g)
{
    g.setPen(QColor::fromRgb(contents::listTextColor(w.choice().skin())));
    return false;
}

} // namespace

void frmContents::completeControls()
{
    // The lists' cells are drawn in the skin's colours through both cell handlers.
    if (auto *list = ctl<platform::ListBox>(u"List1"))
        list->setItemDelegate(new SkinListDelegate(
            list, [this](QPainter &g, int row, int column) { return List1_CellTextPaint(g, row, column); }));
    if (auto *list = ctl<platform::ListBox>(u"List2"))
        list->setItemDelegate(new SkinListDelegate(
            list, [this](QPainter &g, int row, int column) { return List2_CellTextPaint(g, row, column); }));
}

void frmContents::dressInSkin(const QString &name, bool atOpening)
{
    const contents::ContentsSkin *skin = contents::findContentsSkin(name);
    if (!skin) {
        // The layout's backdrop stays. It is light: its white statistics text
        // would vanish, so the labels take the black of most of them.
        if (atOpening)
            CallBlack();
        return;
    }
    ctl<platform::Canvas>(u"Canvas1")->setBackdrop(platform::picture(QString::fromLatin1(skin->picture)));
    switch (atOpening ? skin->labelsAtOpening : skin->labelsOnChange) {
    case contents::LabelSet::White:
        CallWhite();
        break;
    case contents::LabelSet::Black:
        CallBlack();
        break;
    case contents::LabelSet::Gray:
        CallGray();
        break;
    case contents::LabelSet::Mixed:
        CallMixColors();
        break;
    }
}

void frmContents::cmbSkin_Change()
{
    const QString name = text(u"cmbSkin");
    dressInSkin(name, false);
    takeSkin(name);

    // The rows' colours follow the new name at once, also when it is no skin.
    for (QStringView list : {u"List1", u"List2"})
        if (auto *box = ctl<platform::ListBox>(list))
            box->viewport()->update(); // painted from the event loop, never from inside a handler

    // Kept for the next opening, whatever was typed. A refused name stays in the
    // box and dresses the window still; choosing it again stores it. The stored
    // name shown again (the opening, a return) is nothing to store.
    const QString stored = contents::storedSkinName(name);
    if (stored == m_storedSkin)
        return;
    QString error;
    if (platform::stored(data::storeSettings(QVR1D, {{QStringLiteral("skin"), stored}},
                                             data::Premise::notNeeded(), &error),
                         QStringLiteral("The skin choice"), error))
        m_storedSkin = stored;
}

bool frmContents::List1_CellBackgroundPaint(QPainter &g, int row, int)
{
    return paintSkinRow(*this, u"List1", g, row);
}

bool frmContents::List2_CellBackgroundPaint(QPainter &g, int row, int)
{
    return paintSkinRow(*this, u"List2", g, row);
}

bool frmContents::List1_CellTextPaint(QPainter &g, int, int)
{
    return paintSkinText(*this, g);
}

bool frmContents::List2_CellTextPaint(QPainter &g, int, int)
{
    return paintSkinText(*this, g);
}
