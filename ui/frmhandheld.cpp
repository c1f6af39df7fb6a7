/*
 * Shows the document's selected page as the handheld draws it, in a window of its own with zoom,
 * two overlay switches, a status line and a layout mode. The constructor and every document change
 * except a modified-flag change go through Refresh, which encodes the page, passes it to the view
 * with the glyph table and rewrites the status line. The layout overlay lies over the view, and
 * FollowView places it again whenever zoom, scroll or page change, so its page transform matches
 * what the view draws.
 */
#include "ui/frmhandheld.h"

#include "handheld/handheldpage.h"
#include "model/document/bookdocument.h"
#include "platform/resources.h"
#include "ui/handheldviewwidget.h"
#include "ui/itemlayoutoverlay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace lw {

frmHandheld::frmHandheld(BookDocument &document, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , mDocument(document)
    , mGlyphTable(LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray()))
    , mView(new HandheldViewWidget(this))
    , mZoom(new QComboBox(this))
    , mLinks(new QCheckBox(QStringLiteral("Links"), this))
    , mShortened(new QCheckBox(QStringLiteral("Shortened texts"), this))
    , mStatus(new QLabel(this))
    , mLayoutMode(new QAction(QStringLiteral("Layout mode"), this))
    , mLayoutButton(new QToolButton(this))
    , mOverlay(new ItemLayoutOverlay(document, mView))
{
    setWindowTitle(QStringLiteral("Handheld"));
    setObjectName(QStringLiteral("frmHandheld"));
    for (int zoom = HandheldViewWidget::MinZoom; zoom <= HandheldViewWidget::MaxZoom; ++zoom)
        mZoom->addItem(QStringLiteral("%1×").arg(zoom), zoom);
    // The entries run from MinZoom upward, one per step, so a view at MinZoom + 1 selects index 1.
    mZoom->setCurrentIndex(mView->zoom() - HandheldViewWidget::MinZoom);
    mLinks->setToolTip(QStringLiteral("Link areas with the page each leads to"));
    mShortened->setToolTip(QStringLiteral("Texts the cartridge holds shortened to 63 bytes"));
    mLayoutMode->setObjectName(QStringLiteral("actLayoutMode"));
    mLayoutMode->setCheckable(true);
    mLayoutMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // As a window shortcut, Ctrl+L works whichever child has the focus, the overlay included;
    // adding the action to the view as well puts it in the view's context menu.
    mLayoutMode->setShortcutContext(Qt::WindowShortcut);
    mLayoutMode->setShortcutVisibleInContextMenu(true);
    mLayoutMode->setToolTip(QStringLiteral(
        "Layout mode (Ctrl+L): drag texts and link areas to place them, arrow keys nudge"));
    mLayoutButton->setDefaultAction(mLayoutMode);
    addAction(mLayoutMode);
    mView->addAction(mLayoutMode);
    mView->setContextMenuPolicy(Qt::ActionsContextMenu);
    mOverlay->setToolTip(QStringLiteral(
        "Drag a text's handle or a link area to move it, an edge or corner to resize it; "
        "arrow keys: 1 pixel (Shift: 8); Ctrl+L: back to moving the view"));
    // The overlay stays hidden until layout mode is switched on; its wheel events are filtered
    // here and passed on to the view.
    mOverlay->hide();
    mOverlay->installEventFilter(this);
    for (QWidget *control : {static_cast<QWidget *>(mZoom), static_cast<QWidget *>(mLinks),
                             static_cast<QWidget *>(mShortened),
                             static_cast<QWidget *>(mLayoutButton)})
        control->setFocusPolicy(Qt::NoFocus); // the arrow keys belong to the view

    auto *bar = new QHBoxLayout;
    bar->addWidget(mZoom);
    bar->addWidget(mLinks);
    bar->addWidget(mShortened);
    bar->addWidget(mLayoutButton);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window fits the zoomed screen
    layout->addLayout(bar);
    layout->addWidget(mView);
    layout->addWidget(mStatus);
    mStatus->setWordWrap(true);
    // Capping the status width at the view's width makes long texts wrap instead of widening the
    // fixed-size window; the zoom handler resets the cap because the view's size hint changes with
    // zoom.
    mStatus->setMaximumWidth(mView->sizeHint().width());
    mView->setToolTip(QStringLiteral(
        "Wheel, drag or arrow keys: move the view (R + direction); Ctrl+L: layout mode"));

    // Both the overlay's size and its page transform depend on zoom, so it is placed again after
    // every zoom change.
    connect(mZoom, &QComboBox::currentIndexChanged, this, [this] {
        mView->setZoom(mZoom->currentData().toInt());
        mStatus->setMaximumWidth(mView->sizeHint().width());
        FollowView();
    });
    connect(mView, &HandheldViewWidget::viewMoved, this, &frmHandheld::FollowView);
    connect(mLayoutMode, &QAction::toggled, this, &frmHandheld::SetLayoutMode);
    connect(mLinks, &QCheckBox::toggled, this, &frmHandheld::ApplyOverlays);
    connect(mShortened, &QCheckBox::toggled, this, &frmHandheld::ApplyOverlays);
    connect(&mDocument, &BookDocument::changed, this, &frmHandheld::OnDocumentChanged);
    // Fills the view and the status line for the page already selected, before any change arrives.
    Refresh();
    mView->setFocus();
}

QString frmHandheld::statusText() const
{
    return mStatus->text();
}

void frmHandheld::ApplyOverlays()
{
    HandheldOverlays overlays;
    // Both switches are read each time, so either toggle hands the view the complete overlay set.
    overlays.links = mLinks->isChecked();
    overlays.shortenedTexts = mShortened->isChecked();
    mView->setOverlays(overlays);
}

void frmHandheld::SetLayoutMode(bool on)
{
    // The overlay is placed before it is shown, so it never appears at a stale size. Raising it
    // keeps it above the view, and giving it the focus gives it the arrow keys; switching off
    // returns them to the view.
    FollowView();
    mOverlay->setVisible(on);
    if (on) {
        mOverlay->raise();
        mOverlay->setFocus();
    } else {
        mView->setFocus();
    }
}

bool frmHandheld::eventFilter(QObject *watched, QEvent *event)
{
    // In layout mode the wheel still moves the view: the overlay lies exactly over it.
    if (watched == mOverlay && event->type() == QEvent::Wheel) {
        // Sent on at once and consumed, so the overlay never handles the wheel itself.
        QApplication::sendEvent(mView, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmHandheld::FollowView()
{
    // The overlay covers the view's whole hinted size. The transform pairs the zoom with the place
    // where page point (0,0) now falls in the view, which moves with scrolling.
    mOverlay->setGeometry(QRect(QPoint(0, 0), mView->sizeHint()));
    mOverlay->setPageTransform(mView->zoom(), mView->WidgetPointOf(QPoint(0, 0)));
}

void frmHandheld::OnDocumentChanged(const ChangeEvent &event)
{
    // A change of the modified flag alone leaves the page as drawn.
    if (event.kind == ChangeEvent::Kind::ModifiedChanged)
        return;
    Refresh();
}

void frmHandheld::Refresh()
{
    const int selected = mDocument.selectedPage();
    const PageEntry *page = mDocument.page(selected);
    // With no valid page an empty page is shown; the status reads "No page" only while a book is
    // open, and stays blank otherwise.
    if (!page) {
        mView->ShowPage(EncodeHandheldPage(PageEntry{}, QByteArray()), mGlyphTable);
        mShownPage = -1;
        mShownPicture.clear();
        mStatus->setText(mDocument.hasBook() ? QStringLiteral("No page") : QString());
        FollowView();
        return;
    }
    const HandheldPage encoded = EncodeHandheldPage(*page, &mRasters);
    // The same index with the same picture path counts as the same page, so the view keeps its
    // position: page 3 with a moved text keeps it, page 3 with another picture does not.
    const bool samePage = selected == mShownPage && page->ImagePath == mShownPicture;
    mView->ShowPage(encoded, mGlyphTable, samePage);
    mShownPage = selected;
    mShownPicture = page->ImagePath;
    // Index 0 shows as "Page 1"; a count of shortened texts and any build-stopping problem are
    // appended after it.
    QString status = QStringLiteral("Page %1").arg(selected + 1);
    if (!encoded.shortenedRecords.isEmpty())
        status += QStringLiteral(" · %1 text(s) shortened").arg(encoded.shortenedRecords.size());
    if (!encoded.problem.isEmpty())
        status += QStringLiteral(" · the build stops here: ") + encoded.problem;
    mStatus->setText(status);
    FollowView();
}

} // namespace lw
