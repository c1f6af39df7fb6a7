/*
 * A QGraphicsScene that draws the link map. It holds one PageNodeItem per page (thumbnail, number
 * and marks), one MissingNodeItem per target outside the book, a single ArrowLayerItem with every
 * arrow, and a legend. showBook rebuilds the graph, the layout and all items. updatePages replaces
 * the arrows of the edited pages in place and keeps the layout; when the page count changed or the
 * last layout failed, it falls back to showBook. Thumbnails are fetched on demand through a
 * provider or the ROM thumbnails and kept per page position. Left clicks on a page emit signals,
 * and the exports render the whole scene to PNG or SVG through QSaveFile.
 */
#include "linkmap/linkmapscene.h"

#include <QCache>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

const QColor FrameColour(80, 80, 80);
const QColor SelectedColour(30, 100, 255);
const QColor ArrowColour(90, 90, 90);
const QColor DanglingColour(220, 30, 30);
const QColor UnreachableFill(255, 230, 170);
const QColor EndColour(240, 140, 0);
constexpr QSize ThumbnailSize(60, 40);
// This is the length of an arrow head in scene units. Heads shorter than 2 pixels on screen are
// not drawn.
constexpr qreal ArrowHead = 8;
// Below this scale the map is drawn without texts and smoothing, so that a whole large book
// pans and zooms at full frame rate.
constexpr qreal DetailScale = 0.45;

QString PageLabel(int page)
{
    return QString::number(page + 1); // as the page list shows it
}

// Where the line from the centre of `rect` towards `to` leaves the rectangle.
QPointF BorderPoint(const QRectF &rect, QPointF to)
{
    const QPointF c = rect.center();
    const QPointF d = to - c;
    if (d.isNull())
        return c;
    // An axis the line does not move along gets a huge factor, so the other axis decides.
    const qreal sx = d.x() != 0 ? (rect.width() / 2) / std::abs(d.x()) : 1e9;
    const qreal sy = d.y() != 0 ? (rect.height() / 2) / std::abs(d.y()) : 1e9;
    // The smallest factor takes the line to the nearest edge: for a 72 x 62 box at (0, 0) and a
    // target at (100, 10), sx = 0.36 and sy = 3.1, so the result is (36, 3.6). The cap at 1 keeps
    // a target inside the box from being overshot.
    return c + d * std::min({sx, sy, qreal(1)});
}

QRectF NodeRect(QPointF centre, QSizeF size)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                  size.height());
}

QPolygonF HeadAt(const QPainterPath &path)
{
    const QPointF tip = path.pointAtPercent(1);
    const qreal length = path.length();
    // The back point lies ArrowHead units before the tip along the path, or at its start when the
    // path is shorter than that.
    const QPointF back =
        path.pointAtPercent(length > ArrowHead ? path.percentAtLength(length - ArrowHead) : 0);
    QLineF axis(tip, back);
    // A path of zero length has no direction and so gets no head.
    if (axis.length() == 0)
        return {};
    axis.setLength(ArrowHead);
    QLineF left = axis, right = axis;
    // The two wings point back from the tip, 25 degrees either side of the axis.
    left.setAngle(axis.angle() + 25);
    right.setAngle(axis.angle() - 25);
    return QPolygonF({tip, left.p2(), right.p2()});
}

} // namespace

// One page: thumbnail, number and marks.
class PageNodeItem : public QGraphicsItem
{
public:
    PageNodeItem(LinkMapScene *scene, int page, QSizeF size)
        : mScene(scene)
        , mPage(page)
        , mRect(-size.width() / 2, -size.height() / 2, size.width(), size.height())
    {
        // Nodes are drawn above the arrow layer, which keeps the default z of 0.
        setZValue(1);
    }

    int page() const { return mPage; }
    void setMarks(const LinkNode &marks)
    {
        mMarks = marks;
        update();
    }

    // The 3-unit margin covers half of the 4-wide selection frame.
    QRectF boundingRect() const override { return mRect.adjusted(-3, -3, 3, 3); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        // `scale` is the on-screen size of one scene unit, and it picks how much detail is drawn.
        const qreal scale = option->levelOfDetailFromTransform(painter->worldTransform());
        painter->setPen(Qt::NoPen);
        painter->setBrush(mMarks.reachable ? QColor(Qt::white) : UnreachableFill);
        painter->drawRect(mRect);
        const QImage &picture = mScene->thumbnail(mPage);
        // The thumbnail area is centred horizontally, 4 units below the top of the box, with the
        // page number in the space below it.
        const QRectF pictureRect(mRect.left() + (mRect.width() - ThumbnailSize.width()) / 2,
                                 mRect.top() + 4, ThumbnailSize.width(), ThumbnailSize.height());
        if (!picture.isNull()) {
            // The picture keeps its aspect ratio inside the area: a 120 x 40 image becomes 60 x
            // 20, centred.
            const QSizeF fitted = QSizeF(picture.size()).scaled(pictureRect.size(),
                                                                 Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(pictureRect.center());
            painter->setRenderHint(QPainter::SmoothPixmapTransform, scale >= DetailScale);
            painter->drawImage(target, picture);
        }
        if (scale >= DetailScale) {
            painter->setPen(Qt::black);
            QFont font = painter->font();
            font.setPixelSize(12);
            painter->setFont(font);
            painter->drawText(QRectF(mRect.left(), pictureRect.bottom(), mRect.width(),
                                     mRect.bottom() - pictureRect.bottom()),
                              Qt::AlignCenter, PageLabel(mPage));
        }
        // A page with no link out gets a 14-unit triangle in its top-right corner.
        if (!mMarks.linksOut) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(EndColour);
            painter->drawPolygon(QPolygonF({mRect.topRight(), mRect.topRight() + QPointF(-14, 0),
                                            mRect.topRight() + QPointF(0, 14)}));
        }
        QPen frame(mMarks.selected ? SelectedColour : FrameColour, mMarks.selected ? 4 : 1);
        // The dashed frame marks unreachable pages unless they are selected, since the selection
        // frame takes precedence.
        if (!mMarks.reachable && !mMarks.selected)
            frame.setStyle(Qt::DashLine);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(mRect);
    }

private:
    LinkMapScene *mScene;
    int mPage;
    QRectF mRect;
    LinkNode mMarks;
};

// A target outside the book.
class MissingNodeItem : public QGraphicsItem
{
public:
    MissingNodeItem(int target, QSizeF size)
        : mTarget(target)
        , mRect(-size.width() / 2, -size.height() / 4, size.width(), size.height() / 2)
    {
        setZValue(1);
    }

    QRectF boundingRect() const override { return mRect.adjusted(-2, -2, 2, 2); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setPen(QPen(DanglingColour, 2, Qt::DashLine));
        painter->setBrush(QColor(255, 235, 235));
        painter->drawRect(mRect);
        QFont font = painter->font();
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(DanglingColour);
        painter->drawText(mRect, Qt::AlignCenter,
                          QStringLiteral("no page %1").arg(qint64(mTarget) + 1));
    }

private:
    int mTarget;
    QRectF mRect;
};

// The part of a segment inside a rectangle (Liang-Barsky); false when none is.
bool ClipLine(QLineF &line, const QRectF &rect)
{
    const qreal dx = line.dx(), dy = line.dy();
    qreal t0 = 0, t1 = 1;
    // p and q measure the segment against the left, right, top and bottom edges in turn. t0 rises
    // to the latest entry and t1 falls to the earliest exit.
    const qreal p[4] = {-dx, dx, -dy, dy};
    const qreal q[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                        line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is either wholly outside it, with nothing left, or no
        // constraint.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The line is cut down to its part between t0 and t1.
    line = QLineF(line.pointAt(t0), line.pointAt(t1));
    return true;
}

// One arrow as drawn: its path (a line, a loop or Graphviz's route), head and count.
struct ArrowShape
{
    QPainterPath path;
    QPolygonF head;
    int count = 1;
    bool dangling = false;
    bool straight = false;
    QLineF line;
    QRectF bounds;

    void finish()
    {
        // Two elements (moveTo and lineTo) make a straight arrow, which can be clipped cheaply.
        // Loops and routes have more elements and are drawn whole.
        straight = path.elementCount() == 2;
        if (straight)
            line = QLineF(path.elementAt(0), path.elementAt(1));
        // The 12-unit margin covers the count box drawn around the path's midpoint, and the pen.
        bounds = (path.boundingRect() | head.boundingRect()).adjusted(-12, -12, 12, 12);
    }
};

// Draws the part of the arrow inside `clip` at the given scale.
void DrawArrow(QPainter *painter, const ArrowShape &arrow, const QRectF &clip, qreal scale)
{
    const bool detail = scale >= DetailScale;
    const QColor colour = arrow.dangling ? DanglingColour : ArrowColour;
    QPen pen(colour, arrow.dangling ? 1.6 : 1);
    // At low detail the pen is cosmetic, so lines stay one pixel wide whatever the zoom.
    pen.setCosmetic(!detail);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (arrow.straight) {
        QLineF line = arrow.line;
        if (ClipLine(line, clip))
            painter->drawLine(line);
    } else {
        painter->drawPath(arrow.path);
    }
    // At scale 0.25 a head is 8 x 0.25 = 2 pixels and is drawn; any smaller and it is left out.
    if (scale * ArrowHead >= 2) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPolygon(arrow.head);
    }
    // The count box is drawn only at detail scale and only for arrows that stand for more than one
    // item.
    if (detail && arrow.count > 1) {
        const QPointF middle = arrow.path.pointAtPercent(0.5);
        const QRectF box(middle - QPointF(12, 8), QSizeF(24, 16));
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(box, 4, 4);
        painter->setPen(colour);
        painter->drawText(box, Qt::AlignCenter, QStringLiteral("×%1").arg(arrow.count));
    }
}

// Every arrow of the map, in one item. On screen it is drawn from tiles rendered once per
// zoom level (powers of two) and kept, so that panning and zooming a large book only scale
// and place pictures; a change of arrows drops the tiles. Exports draw the arrows themselves.
class ArrowLayerItem : public QGraphicsItem
{
public:
    ArrowLayerItem()
        : mTiles(64 * 1024) // kilobytes: 64 tiles of 512 x 512
    {
        // The extended style option fills in exposedRect, which paint uses to pick the tiles to
        // draw.
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    }

    // There is one arrow list per page, and setPageArrows indexes it by page.
    void setPageCount(int pages) { mPages.resize(pages); }

    void setPageArrows(int page, QList<ArrowShape> arrows)
    {
        // These bounds are only ever united with new ones, so they grow but never shrink when
        // arrows go away.
        QRectF bounds = mBounds;
        for (const ArrowShape &arrow : arrows)
            bounds |= arrow.bounds;
        if (bounds != mBounds) {
            // Qt must be told before boundingRect changes.
            prepareGeometryChange();
            mBounds = bounds;
        }
        mPages[page] = std::move(arrows);
        // Any change drops the tiles at every level, since one page's arrows can cross many tiles.
        mTiles.clear();
        update();
    }

    QRectF boundingRect() const override { return mBounds; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const qreal scale = option->levelOfDetailFromTransform(painter->worldTransform());
        // With no widget the scene is being rendered to an image or SVG, as the exports do.
        if (!widget) { // an export: vectors, every arrow
            painter->setRenderHint(QPainter::Antialiasing, true);
            // Exports use at least DetailScale, so a small export still has heads and counts.
            DrawArrows(painter, option->exposedRect, std::max(scale, DetailScale));
            return;
        }
        // Close up, tiles as sharp as the screen; far out, where the arrows are bare lines, at
        // up to half its resolution, which halves what an edit costs to draw again.
        const qreal exactLevel = std::log2(scale);
        // At scale 0.7 the level is ceil(-0.51) = 0, giving tiles at scale 1. At 0.3 it is
        // floor(-1.74) = -2, giving tiles at scale 0.25. The level is kept between -10 and 2.
        const int level = std::clamp(
            int(scale >= DetailScale ? std::ceil(exactLevel) : std::floor(exactLevel)), -10, 2);
        const qreal tileScale = std::ldexp(1.0, level);
        // At level -2 one 512-pixel tile covers 2048 scene units.
        const qreal side = TileSide / tileScale; // scene units a tile covers
        const QRectF exposed = option->exposedRect & mBounds;
        if (exposed.isEmpty())
            return;
        // floor keeps tile indices right for negative scene coordinates.
        const int x0 = int(std::floor(exposed.left() / side));
        const int x1 = int(std::floor(exposed.right() / side));
        const int y0 = int(std::floor(exposed.top() / side));
        const int y1 = int(std::floor(exposed.bottom() / side));
        // Tiles are scaled from their level's scale to the actual one, so they are smoothed.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (int ty = y0; ty <= y1; ++ty) {
            for (int tx = x0; tx <= x1; ++tx) {
                const QRectF area(tx * side, ty * side, side, side);
                painter->drawImage(area, Tile(level, tx, ty, area, tileScale));
            }
        }
    }

private:
    static constexpr int TileSide = 512;

    void DrawArrows(QPainter *painter, const QRectF &clip, qreal scale) const
    {
        if (scale >= DetailScale) {
            QFont font = painter->font();
            font.setPixelSize(11);
            font.setBold(true);
            painter->setFont(font);
        }
        // Far out, the plain arrows are bare lines: drawn in one call.
        const bool bare = scale * ArrowHead < 2;
        QList<QLineF> lines;
        QList<const ArrowShape *> others; // drawn over the bare lines
        for (const QList<ArrowShape> &arrows : mPages) {
            for (const ArrowShape &arrow : arrows) {
                if (!arrow.bounds.intersects(clip))
                    continue;
                QLineF line = arrow.line;
                // Dangling and curved arrows always go through DrawArrow and are drawn after the
                // bare lines, on top of them.
                if (bare && arrow.straight && !arrow.dangling) {
                    if (ClipLine(line, clip))
                        lines.append(line);
                } else {
                    others.append(&arrow);
                }
            }
        }
        if (!lines.isEmpty()) {
            QPen pen(ArrowColour, 1);
            pen.setCosmetic(true);
            painter->setPen(pen);
            painter->drawLines(lines);
        }
        for (const ArrowShape *arrow : std::as_const(others))
            DrawArrow(painter, *arrow, clip, scale);
    }

    const QImage &Tile(int level, int tx, int ty, const QRectF &area, qreal tileScale)
    {
        // The key packs the level into the top 8 bits and tx and ty into 28 bits each. The masks
        // let negative tile indices fit, and level -2 is stored as 0xFE.
        const quint64 key = quint64(uint8_t(level)) << 56 | quint64(uint32_t(tx) & 0xFFFFFFF) << 28
                            | (uint32_t(ty) & 0xFFFFFFF);
        if (const QImage *tile = mTiles.object(key))
            return *tile;
        // Once inserted, QCache owns the tile and deletes it when it evicts it.
        auto *tile = new QImage(TileSide, TileSide, QImage::Format_ARGB32_Premultiplied);
        tile->fill(Qt::transparent);
        {
            QPainter painter(tile);
            painter.setRenderHint(QPainter::Antialiasing, tileScale >= DetailScale);
            painter.scale(tileScale, tileScale);
            painter.translate(-area.topLeft());
            // The clip is slightly wider than the tile, so lines that cross its edge are drawn up
            // to the seam.
            DrawArrows(&painter, area.adjusted(-2, -2, 2, 2), tileScale);
        }
        // The cost is in kilobytes: 512 x 512 x 4 / 1024 = 1024 per tile, so the 64 * 1024 limit
        // holds 64 tiles.
        mTiles.insert(key, tile, TileSide * TileSide * 4 / 1024);
        // The tile is looked up again because the cache now owns it; a cost of 1024 is below the
        // limit, so insert keeps it.
        return *mTiles.object(key);
    }

    QList<QList<ArrowShape>> mPages;
    QRectF mBounds;
    QCache<quint64, QImage> mTiles;
};

// What the marks mean, above the map.
class LegendItem : public QGraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 620, 22); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        QFont font = painter->font();
        font.setPixelSize(12);
        painter->setFont(font);
        qreal x = 0;
        auto swatch = [&](const QPen &pen, const QBrush &brush, const QString &text) {
            painter->setPen(pen);
            painter->setBrush(brush);
            painter->drawRect(QRectF(x, 4, 18, 14));
            painter->setPen(Qt::black);
            const qreal width = painter->fontMetrics().horizontalAdvance(text);
            painter->drawText(QRectF(x + 24, 0, width + 4, 22), Qt::AlignVCenter, text);
            // The next swatch starts after this label plus an 18-unit gap.
            x += 24 + width + 18;
        };
        swatch(QPen(SelectedColour, 3), Qt::white, QStringLiteral("selected"));
        swatch(QPen(FrameColour, 1, Qt::DashLine), UnreachableFill,
               QStringLiteral("no links from page 1 lead here"));
        swatch(Qt::NoPen, EndColour, QStringLiteral("no links out"));
        swatch(QPen(DanglingColour, 2, Qt::DashLine), QColor(255, 235, 235),
               QStringLiteral("link outside the book"));
    }
};

LinkMapScene::LinkMapScene(QObject *parent)
    : QGraphicsScene(parent)
    , mRomThumbnails(ThumbnailSize)
{
    setBackgroundBrush(QColor(250, 250, 250));
}

LinkMapScene::~LinkMapScene() = default;

void LinkMapScene::setThumbnailProvider(ThumbnailProvider provider)
{
    mProvider = std::move(provider);
    // The old thumbnails came from another source, so all of them are dropped.
    forgetThumbnails();
}

void LinkMapScene::forgetThumbnails(int page)
{
    // A negative page drops every thumbnail, including the ROM thumbnails; a page number drops
    // only that page's entry.
    if (page < 0) {
        mThumbnails.clear();
        mRomThumbnails.clear();
    } else {
        mThumbnails.remove(page);
    }
    if (page < 0) {
        update();
    } else if (page < mNodes.size()) {
        mNodes[page]->update();
    }
}

const QImage &LinkMapScene::thumbnail(int page)
{
    auto found = mThumbnails.find(page);
    if (found == mThumbnails.end()) {
        QImage image;
        // A provider takes precedence. Without one the page's image path is converted, and a page
        // out of range gets a null image.
        if (mProvider)
            image = mProvider(page);
        else if (page >= 0 && page < mBook.Pages.size())
            image = mRomThumbnails.thumbnail(mBook.Pages[page].ImagePath);
        // Only images more than twice the thumbnail size are scaled down: 120 x 80 is kept, 121 x
        // 80 is scaled.
        if (!image.isNull() && (image.width() > 2 * ThumbnailSize.width()
                                || image.height() > 2 * ThumbnailSize.height()))
            image = image.scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Null images are kept as well, so a page with no picture is not tried again until its
        // thumbnail is dropped.
        found = mThumbnails.insert(page, image);
    }
    return *found;
}

void LinkMapScene::showBook(const Book &book, int selectedPage)
{
    QElapsedTimer timer;
    timer.start();
    mBook = book;
    mGraph = BuildLinkGraph(book, selectedPage);
    mLayout = LayOutLinkGraph(mGraph);
    mExtraMissing.clear();
    // This measures only building the graph and the layout, not the items.
    mLastLayoutMs = timer.elapsed();
    // Thumbnails belong to page positions, which a new layout may have renumbered.
    mThumbnails.clear();
    BuildItems();
}

void LinkMapScene::BuildItems()
{
    // clear() deletes every item, so each pointer to one is reset to keep no stale pointer.
    clear(); // deletes every item
    mNodes.clear();
    mArrows = nullptr;
    mMissingItems.clear();
    mLegend = nullptr;
    const int pages = mGraph.pageCount();
    // A failed layout shows only its error text.
    if (!mLayout.ok) {
        addText(mLayout.error);
        return;
    }
    mNodes.reserve(pages);
    for (int p = 0; p < pages; ++p) {
        auto *node = new PageNodeItem(this, p, mLayout.nodeSize);
        node->setPos(mLayout.pageCenters[p]);
        node->setMarks(mGraph.nodes[p]);
        addItem(node);
        mNodes.append(node);
    }
    mArrows = new ArrowLayerItem;
    mArrows->setPageCount(pages);
    addItem(mArrows);
    // Arrows are built after setPageCount, since setPageArrows indexes its lists by page.
    for (int p = 0; p < pages; ++p)
        RebuildArrows(p);
    for (int target : mGraph.missingTargets) {
        auto *item = new MissingNodeItem(target, mLayout.nodeSize);
        item->setPos(MissingCenter(target));
        addItem(item);
        mMissingItems.append(item);
    }
    mLegend = new LegendItem;
    // The legend sits 34 units above the top of the map.
    mLegend->setPos(mLayout.bounds.left(), mLayout.bounds.top() - 34);
    addItem(mLegend);
    UpdateSceneRect();
}

QPointF LinkMapScene::MissingCenter(int target)
{
    const qsizetype index = mGraph.missingTargets.indexOf(target);
    // The layout's centre is used only when its list matches the graph's missing targets and the
    // target has no place in the extra row yet.
    if (index >= 0 && index < mLayout.missingCenters.size()
        && mLayout.missingCenters.size() == mGraph.missingTargets.size()
        && !mExtraMissing.contains(target))
        return mLayout.missingCenters[index];
    if (const auto found = mExtraMissing.constFind(target); found != mExtraMissing.cend())
        return *found;
    // A target that appeared after the layout: a row below the map.
    const QSizeF size = mLayout.nodeSize;
    // Targets without a layout place get a row below the map: with 72-wide nodes, the second one
    // is centred at left + 36 + 88.
    const QPointF centre(mLayout.bounds.left() + size.width() / 2
                             + mExtraMissing.size() * (size.width() + 16),
                         mLayout.bounds.bottom() + size.height());
    // Kept, so the same target keeps its place across later calls.
    mExtraMissing.insert(target, centre);
    return centre;
}

void LinkMapScene::RebuildArrows(int page)
{
    const QList<LinkArrow> arrows = mGraph.arrowsFrom(page);
    const QSizeF size = mLayout.nodeSize;
    const QRectF from = NodeRect(mLayout.pageCenters[page], size);
    QList<ArrowShape> drawn;
    drawn.reserve(arrows.size());
    for (const LinkArrow &arrow : arrows) {
        ArrowShape shape;
        shape.count = arrow.count;
        shape.dangling = arrow.dangling;
        // A Graphviz route is used whenever one is kept for this arrow.
        if (const auto route = mLayout.routes.constFind(ArrowKey(arrow.from, arrow.target));
            route != mLayout.routes.cend()) {
            shape.path = *route;
        } else if (!arrow.dangling && arrow.target == page) {
            // A loop on the right side of the page.
            const QPointF start(from.right(), from.center().y() - size.height() / 4);
            const QPointF end(from.right(), from.center().y() + size.height() / 4);
            shape.path.moveTo(start);
            shape.path.cubicTo(start + QPointF(34, -12), end + QPointF(34, 12), end);
        } else {
            const QPointF centre =
                arrow.dangling ? MissingCenter(arrow.target) : mLayout.pageCenters[arrow.target];
            // A missing box is half the height of a page box, matching MissingNodeItem.
            const QRectF to = arrow.dangling
                                  ? QRectF(centre.x() - size.width() / 2,
                                           centre.y() - size.height() / 4, size.width(),
                                           size.height() / 2)
                                  : NodeRect(centre, size);
            // A straight arrow runs from border to border between the two boxes, not from centre
            // to centre.
            shape.path.moveTo(BorderPoint(from, to.center()));
            shape.path.lineTo(BorderPoint(to, from.center()));
        }
        shape.head = HeadAt(shape.path);
        shape.finish();
        drawn.append(std::move(shape));
    }
    mArrows->setPageArrows(page, std::move(drawn));
}

void LinkMapScene::updatePages(const Book &book, const QList<int> &pages, int selectedPage)
{
    // This is the same page count as BuildLinkGraph uses, so it can be compared with the graph.
    const qsizetype pagesNow = std::clamp<qsizetype>(book.PageCount, 0, book.Pages.size());
    // Without a layout, or with a different page count, the positions no longer fit, so everything
    // is rebuilt.
    if (!mLayout.ok || pagesNow != mGraph.pageCount()) {
        showBook(book, selectedPage);
        return;
    }
    mBook = book;
    // The old marks are kept so that only nodes whose marks change are repainted.
    const QList<LinkNode> before = mGraph.nodes;
    const QList<int> missingBefore = mGraph.missingTargets;
    const int pageCount = mGraph.pageCount();
    for (int page : pages) {
        if (page < 0 || page >= pageCount)
            continue;
        const QList<LinkArrow> fresh = PageArrows(book.Pages[page], page, pageCount);
        // This finds the page's slice of the sorted arrows; the fresh arrows go in at the same
        // place, which keeps the order arrowsFrom relies on.
        const auto first = std::lower_bound(
            mGraph.arrows.begin(), mGraph.arrows.end(), page,
            [](const LinkArrow &a, int p) { return a.from < p; });
        const auto last = std::upper_bound(first, mGraph.arrows.end(), page,
                                           [](int p, const LinkArrow &a) { return p < a.from; });
        const qsizetype at = first - mGraph.arrows.begin();
        mGraph.arrows.erase(first, last);
        for (qsizetype i = 0; i < fresh.size(); ++i)
            mGraph.arrows.insert(at + i, fresh[i]);
        // Routes of this page no longer match its arrows: draw them straight.
        for (const LinkArrow &arrow : fresh)
            mLayout.routes.remove(ArrowKey(page, arrow.target));
    }
    // The marks are recomputed over the whole graph, because one page's links can change
    // reachability anywhere.
    MarkLinkGraph(mGraph, selectedPage);
    // Missing nodes are rebuilt only when the list changed; targets that are new since the layout
    // go to the extra row through MissingCenter.
    if (mGraph.missingTargets != missingBefore) {
        for (QGraphicsItem *item : std::as_const(mMissingItems)) {
            removeItem(item);
            delete item;
        }
        mMissingItems.clear();
        for (int target : mGraph.missingTargets) {
            auto *item = new MissingNodeItem(target, mLayout.nodeSize);
            item->setPos(MissingCenter(target));
            addItem(item);
            mMissingItems.append(item);
        }
    }
    // Arrows are rebuilt after the missing nodes, so dangling arrows point at the positions the
    // nodes now have.
    for (int page : pages) {
        if (page >= 0 && page < pageCount)
            RebuildArrows(page);
    }
    RefreshMarks(before);
    // The extra row or the growing arrow bounds can widen the scene.
    UpdateSceneRect();
}

void LinkMapScene::setSelectedPage(int page)
{
    const QList<LinkNode> before = mGraph.nodes;
    for (qsizetype p = 0; p < mGraph.nodes.size(); ++p)
        mGraph.nodes[p].selected = p == page;
    RefreshMarks(before);
}

void LinkMapScene::RefreshMarks(const QList<LinkNode> &before)
{
    for (qsizetype p = 0; p < mNodes.size() && p < mGraph.nodes.size(); ++p) {
        // A node with no entry in `before` is updated as well.
        if (p >= before.size() || before[p] != mGraph.nodes[p])
            mNodes[p]->setMarks(mGraph.nodes[p]);
    }
}

void LinkMapScene::UpdateSceneRect()
{
    setSceneRect(itemsBoundingRect().adjusted(-20, -20, 20, 20));
}

QRectF LinkMapScene::mapRect() const
{
    return sceneRect();
}

QPointF LinkMapScene::pageCenter(int page) const
{
    return page >= 0 && page < mLayout.pageCenters.size() ? mLayout.pageCenters[page] : QPointF();
}

int LinkMapScene::pageAt(QPointF scenePos) const
{
    // Items come topmost first, and anything that is not a page node, such as the arrow layer, is
    // skipped.
    for (QGraphicsItem *item : items(scenePos)) {
        // The 3-unit inset removes the bounding-rect margin, so only the box itself takes clicks.
        if (const auto *node = dynamic_cast<const PageNodeItem *>(item);
            node && node->sceneBoundingRect().adjusted(3, 3, -3, -3).contains(scenePos))
            return node->page();
    }
    return -1;
}

void LinkMapScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Only a left press on a page is taken here; any other press goes to the scene as usual.
    const int page = event->button() == Qt::LeftButton ? pageAt(event->scenePos()) : -1;
    if (page < 0) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    event->accept();
    emit pageClicked(page);
}

void LinkMapScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    const int page = event->button() == Qt::LeftButton ? pageAt(event->scenePos()) : -1;
    if (page < 0) {
        QGraphicsScene::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit pageDoubleClicked(page);
}

QImage LinkMapScene::renderImage(int maxSide)
{
    const QRectF source = mapRect();
    const qreal longer = std::max(source.width(), source.height());
    // The map is only ever shrunk: 8000 x 2000 with maxSide 4000 gives scale 0.5 and a 4000 x 1000
    // image.
    const qreal scale = longer > maxSide ? maxSide / longer : 1.0;
    const QSize size(std::max(1, int(std::ceil(source.width() * scale))),
                     std::max(1, int(std::ceil(source.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(backgroundBrush().color());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Rendering with no widget makes the arrow layer draw vectors instead of screen tiles.
    render(&painter, QRectF(QPointF(), QSizeF(size)), source);
    painter.end();
    return image;
}

bool LinkMapScene::exportPng(const QString &path, QString *error)
{
    // Written whole or not at all: a failed export leaves an earlier file as it was.
    QSaveFile file(path);
    const QImage image = renderImage();
    // A failure at any step gives the same message, and without commit the existing file stays as
    // it was.
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG")
        || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool LinkMapScene::exportSvg(const QString &path, QString *error)
{
    const QRectF source = mapRect();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        // One SVG unit is one scene point, and the view box starts at the map's top-left corner.
        svg.setSize(source.size().toSize());
        svg.setViewBox(QRectF(QPointF(), source.size()));
        svg.setTitle(QStringLiteral("Link map"));
        QPainter painter(&svg);
        painter.fillRect(QRectF(QPointF(), source.size()), backgroundBrush());
        render(&painter, QRectF(QPointF(), source.size()), source);
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool LinkMapScene::exportMap(const QString &path, QString *error)
{
    // The suffix is compared in lower case, so "Map.PNG" is written as PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1StringView("png"))
        return exportPng(path, error);
    if (suffix == QLatin1StringView("svg"))
        return exportSvg(path, error);
    if (error)
        *error = QStringLiteral("%1: the map is written as .svg or .png").arg(path);
    return false;
}

} // namespace lw
