#include "ui/frmpage.h"

#include "model/itemhit.h"

#include "model/book.h"
#include "rom/picture.h"
#include "ui/blockfont.h"
#include "ui/endprogram.h"
#include "ui/sidewindow.h"
#include "ui/frmmain.h"
#include "ui/handcursor.h"
#include "ui/tooltiptexts.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

namespace lw {

frmPage::frmPage(frmMain &owner)
    : QWidget(&owner, SideWindowFlags)
    , mOwner(owner)
    , mDocument(owner.document())
    , mHandCursor(HandCursor())
{
    setWindowTitle(QStringLiteral("Page"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Texts are printed in the text block dialog's font: its cells are the handheld's, so a
    // line shows as long as on the console and fills the link area that was measured for it.
    setFont(BlockFont(owner.book().FontSize));
    ApplyToolTips(this, "frmPage");
    resize(TwipsToPixels(1725), TwipsToPixels(1740));
}

void frmPage::Clear()
{
    mDrawing = QImage();
    update();
}

void frmPage::DrawPicture(const QImage &picture)
{
    // Transparent parts of a picture show the window background, as in the cartridge.
    mDrawing = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    mDrawing.fill(PictureBackground);
    QPainter painter(&mDrawing);
    painter.drawImage(0, 0, picture);
    update();
}

void frmPage::SetClientSize(QSize size)
{
    resize(size);
}

void frmPage::PrintText(int x, int y, int32_t rgb, const QString &text)
{
    if (mDrawing.isNull())
        return;
    QPainter painter(&mDrawing);
    painter.setFont(font());
    painter.setPen(QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF));
    painter.drawText(QPoint(x, y + QFontMetrics(font()).ascent()), text);
    update();
}

void frmPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(PictureBackground));
    if (!mDrawing.isNull())
        painter.drawImage(0, 0, mDrawing);
}

void frmPage::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        return;
    const PageEntry *page = mDocument.page(mDocument.selectedPage());
    if (!page)
        return;
    if (const HoterEntry *item = PreviewItemAt(*page, event->position())) {
        mLinkTarget = item->NextPageID;
        setCursor(mHandCursor);
        return;
    }
    mLinkTarget = 0;
    ShowArrow();
}

void frmPage::mousePressEvent(QMouseEvent *)
{
    // 0 and targets past the last page name no page: the page shown is drawn again.
    const int target = mLinkTarget - 1;
    mLinkTarget = 0;
    if (target >= 0 && target < mDocument.pageCount() && target != mDocument.selectedPage())
        mDocument.selectPage(target);
    else
        emit redrawRequested();
    ShowArrow();
}

void frmPage::ShowArrow()
{
    setCursor(Qt::ArrowCursor);
}

void frmPage::closeEvent(QCloseEvent *event)
{
    CloseProgram(mOwner.context(), event);
}

} // namespace lw
