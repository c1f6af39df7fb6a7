/*
 * Holds a link map scene and its view and keeps them in step with the book document. Changes that
 * arrive while the window is hidden only mark the map stale, and the next show lays it out once.
 * While the window is shown, each kind of change gets the cheapest fitting update. Clicks select
 * pages in the document, and double clicks are passed on as openHandheldView. Export asks a
 * replaceable chooser for the path.
 */
#include "ui/linkmapwindow.h"

#include "linkmap/linkmapscene.h"
#include "linkmap/linkmapview.h"
#include "model/document/bookdocument.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

namespace lw {

namespace {

// Beyond this a full layout on every edit would be felt; edits then move only arrows.
constexpr qint64 QuickLayoutMs = 50;

} // namespace

LinkMapWindow::LinkMapWindow(BookDocument &document, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , mDocument(document)
    , mScene(new LinkMapScene(this))
    , mView(new LinkMapView(this))
{
    setWindowTitle(QStringLiteral("Map"));
    setObjectName(QStringLiteral("LinkMap"));
    mView->setScene(mScene);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    resize(800, 600);

    // The default chooser is a save dialog whose filter follows the format, and
    // setExportPathChooser can replace it.
    mChooseExportPath = [this](const QString &format) {
        return QFileDialog::getSaveFileName(
            this, QString(), QString(),
            format == QLatin1StringView("SVG") ? QStringLiteral("SVG (*.svg)")
                                               : QStringLiteral("PNG (*.png)"));
    };
    connect(&mDocument, &BookDocument::changed, this, &LinkMapWindow::OnDocumentChanged);
    connect(mScene, &LinkMapScene::pageClicked, this,
            [this](int page) { mDocument.selectPage(page); });
    connect(mScene, &LinkMapScene::pageDoubleClicked, this, &LinkMapWindow::openHandheldView);
}

LinkMapWindow::~LinkMapWindow() = default;

void LinkMapWindow::setThumbnailProvider(ThumbnailProvider provider)
{
    mScene->setThumbnailProvider(std::move(provider));
}

void LinkMapWindow::setExportPathChooser(std::function<QString(const QString &)> chooser)
{
    mChooseExportPath = std::move(chooser);
}

void LinkMapWindow::layOutAgain()
{
    mScene->showBook(mDocument.book(), mDocument.selectedPage());
    // Clearing the flag lets the next change seen while shown be handled piece by piece instead of
    // by another full layout.
    mStale = false;
}

void LinkMapWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mStale)
        layOutAgain();
    // mFitPending starts true and is set again when a book is replaced while hidden, so the first
    // show after such a load fits the whole book. A replacement while visible fits at once in the
    // switch below.
    if (mFitPending) {
        mView->fitWholeBook();
        mFitPending = false;
    }
}

void LinkMapWindow::OnDocumentChanged(const ChangeEvent &event)
{
    using Kind = ChangeEvent::Kind;
    // A change of the modified flag alters nothing the map draws.
    if (event.kind == Kind::ModifiedChanged)
        return;
    if (!isVisible()) {
        mStale = true;
        if (event.kind == Kind::BookReplaced)
            mFitPending = true;
        return;
    }
    // A stale map is rebuilt from the whole book, and that rebuild covers this change as well.
    if (mStale) {
        layOutAgain();
        return;
    }
    switch (event.kind) {
    case Kind::SelectionChanged:
        mScene->setSelectedPage(mDocument.selectedPage());
        break;
    case Kind::PagesChanged:
        // A new picture or music number: no arrow moves, a thumbnail may change.
        mScene->updatePages(mDocument.book(), {}, mDocument.selectedPage());
        // Forgets thumbnails from event.page for count pages, so page 3 with count 2 forgets pages
        // 3 and 4.
        for (int p = event.page; p < event.page + event.count; ++p)
            mScene->forgetThumbnails(p);
        break;
    case Kind::ItemsInserted:
    case Kind::ItemsRemoved:
    case Kind::ItemsChanged:
        // If the last full layout took 40 ms, the map is laid out again. If it took 120 ms, only
        // event.page is updated.
        if (mScene->lastLayoutMs() <= QuickLayoutMs) {
            layOutAgain();
        } else {
            mScene->updatePages(mDocument.book(), {event.page}, mDocument.selectedPage());
            mScene->forgetThumbnails(event.page); // a thumbnail may show the page's texts
        }
        break;
    case Kind::BookReplaced:
        layOutAgain();
        mView->fitWholeBook();
        break;
    default: // pages inserted or removed, several pages changed: page numbers moved
        layOutAgain();
        break;
    }
}

bool LinkMapWindow::exportAs(const QString &format)
{
    if (mStale)
        layOutAgain();
    // An unset chooser counts as a cancel, the same as an empty path.
    const QString path = mChooseExportPath ? mChooseExportPath(format) : QString();
    if (path.isEmpty())
        return false;
    QString error;
    // Any format other than "SVG" is written as PNG.
    const bool written = format == QLatin1StringView("SVG") ? mScene->exportSvg(path, &error)
                                                           : mScene->exportPng(path, &error);
    // On failure the scene's error text is shown and false is returned.
    if (!written)
        QMessageBox::warning(this, QString(), error);
    return written;
}

void LinkMapWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Fit the whole book"), mView, &LinkMapView::fitWholeBook);
    // Also reads the pictures again, which may have changed on disk.
    menu.addAction(QStringLiteral("Lay out again"), this, [this] {
        mScene->forgetThumbnails();
        layOutAgain();
    });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Export PNG..."), this, [this] { exportAs(QStringLiteral("PNG")); });
    menu.addAction(QStringLiteral("Export SVG..."), this, [this] { exportAs(QStringLiteral("SVG")); });
    menu.exec(event->globalPos());
}

} // namespace lw
