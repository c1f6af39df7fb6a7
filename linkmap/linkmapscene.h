#pragma once

#include "linkmap/linkgraph.h"
#include "linkmap/linkmaplayout.h"
#include "linkmap/pagethumbnails.h"
#include "model/book.h"

#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QList>

namespace lw {

class PageNodeItem;
class ArrowLayerItem;

// The link map drawn: every page a thumbnail with its number, every arrow with its count,
// the marks, and a legend. Pages stay where the last full layout put them while only links
// change, so an edit redraws one page's arrows and the marks that moved.
class LinkMapScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit LinkMapScene(QObject *parent = nullptr);
    ~LinkMapScene() override;

    // Where the thumbnails come from; none: the page pictures as the cartridge builder
    // converts them. Thumbnails are kept until forgetThumbnails.
    void setThumbnailProvider(ThumbnailProvider provider);
    void forgetThumbnails(int page = -1); // -1: all

    // The whole map anew: graph, layout and drawing.
    void showBook(const Book &book, int selectedPage);
    // The items of these pages changed: their arrows are drawn again and the marks follow,
    // every page where it was.
    void updatePages(const Book &book, const QList<int> &pages, int selectedPage);
    void setSelectedPage(int page);

    const LinkGraph &graph() const { return mGraph; }
    const LinkMapLayout &layout() const { return mLayout; }
    // The map's pages and arrows, the legend included.
    QRectF mapRect() const;
    QPointF pageCenter(int page) const;
    // The page whose node holds the point, or -1.
    int pageAt(QPointF scenePos) const;
    // Milliseconds the last full layout took.
    qint64 lastLayoutMs() const { return mLastLayoutMs; }

    // The whole map as a picture, scaled so that its longer side stays within `maxSide`.
    QImage renderImage(int maxSide = 16384);
    // Writes the whole map as PNG or SVG; false with the reason on failure.
    bool exportPng(const QString &path, QString *error = nullptr);
    bool exportSvg(const QString &path, QString *error = nullptr);
    // By the path's suffix (.png or .svg, any letter case).
    bool exportMap(const QString &path, QString *error = nullptr);

    // Thumbnail of a page, made once (for the node items).
    const QImage &thumbnail(int page);

signals:
    void pageClicked(int page);
    void pageDoubleClicked(int page);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void BuildItems();
    void RebuildArrows(int page);
    void RefreshMarks(const QList<LinkNode> &before);
    QPointF MissingCenter(int target);
    void UpdateSceneRect();

    Book mBook;
    LinkGraph mGraph;
    LinkMapLayout mLayout;
    QHash<int, QPointF> mExtraMissing; // targets that appeared after the layout
    QList<PageNodeItem *> mNodes;
    ArrowLayerItem *mArrows = nullptr;
    QList<QGraphicsItem *> mMissingItems;
    QGraphicsItem *mLegend = nullptr;
    ThumbnailProvider mProvider;
    RomPictureThumbnails mRomThumbnails;
    QHash<int, QImage> mThumbnails;
    qint64 mLastLayoutMs = 0;
};

} // namespace lw
