/*
 * Draws a page picture zoomed about an origin and, over it, each item of the selected page as
 * three parts: its link rectangle, its text box and an origin handle. The author can move and
 * resize items with the mouse and the arrow keys. All positions pass through pageToWidget and
 * widgetToPage, which apply and undo the zoom and origin. hitAt decides which item and which part
 * a point takes. A press records the item, the part, the page pixel and the starting rectangle.
 * Each later move builds a new rectangle from those start values and hands it to the document with
 * the press's drag number. Every document change repaints, and the items are read from the
 * document each time, not copied.
 */
#include "ui/itemlayoutoverlay.h"

#include "engine/common/glyphtable.h"
#include "model/document/bookdocument.h"
#include "rom/encodings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// Measured in widget pixels, so the grip stays 4 pixels wide at any zoom.
constexpr int Grip = 4;        // widget pixels either side of an edge that take hold of it
// The origin's handle: a square above and left of the origin, clear of a link's corner grip.
constexpr int OriginHandle = 6;
// With the origin at widget (100, 50), the handle spans x 89 to 95 and y 39 to 45, five pixels
// from the origin and just beyond Grip.
constexpr int OriginGap = Grip + 1;
// The field's last byte is left out of the measured text.
constexpr int MaxTextBytes = int(layout::TextFieldBytes) - 1;
const QColor SelectedColour(30, 100, 255);
const QColor OtherColour(255, 210, 0);

using Part = ItemLayoutOverlay::Part;

QRectF OriginHandleRect(QPoint origin)
{
    const qreal side = OriginHandle;
    return QRectF(origin.x() - OriginGap - side, origin.y() - OriginGap - side, side, side);
}

bool Near(qreal a, qreal b)
{
    return std::abs(a - b) <= Grip;
}

bool Between(qreal v, qreal low, qreal high)
{
    // The range is widened by Grip on both sides, so an edge can be taken slightly beyond the
    // rectangle's ends.
    return v >= low - Grip && v <= high + Grip;
}

} // namespace

ItemLayoutOverlay::ItemLayoutOverlay(BookDocument &document, QWidget *parent)
    : QWidget(parent)
    , mDocument(document)
{
    setObjectName(QStringLiteral("ItemLayoutOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&mDocument, &BookDocument::changed, this, &ItemLayoutOverlay::OnDocumentChanged);
}

void ItemLayoutOverlay::setPageTransform(int zoom, QPoint origin)
{
    // A zoom below 1 becomes 1, so widgetToPage never divides by zero.
    mZoom = std::max(1, zoom);
    mOrigin = origin;
    update();
}

void ItemLayoutOverlay::setPagePicture(const QImage &picture)
{
    mPicture = picture;
    update();
}

QPoint ItemLayoutOverlay::pageToWidget(QPoint pagePixel) const
{
    return mOrigin + pagePixel * mZoom;
}

QPoint ItemLayoutOverlay::widgetToPage(QPointF widgetPoint) const
{
    const QPointF page = (widgetPoint - QPointF(mOrigin)) / mZoom;
    // floor, not truncation: at zoom 3 with origin x 10, widget x 8 gives -0.67, which floors to
    // -1 rather than 0.
    return QPoint(int(std::floor(page.x())), int(std::floor(page.y())));
}

QRect ItemLayoutOverlay::AreaOf(int x, int y, int width, int height)
{
    // Negative sizes become zero, giving an empty rectangle instead of an inverted one.
    return QRect(x, y, std::max(0, width), std::max(0, height));
}

QRect ItemLayoutOverlay::LinkArea(int item) const
{
    const HoterEntry *entry = mDocument.item(mDocument.selectedPage(), item);
    // An item with no width or height has no link area; it is drawn and hit only through its text
    // box and handle.
    if (!entry || entry->Width <= 0 || entry->Height <= 0)
        return QRect();
    return AreaOf(entry->X, entry->Y, entry->Width, entry->Height);
}

QRect ItemLayoutOverlay::TextBox(int item) const
{
    const HoterEntry *entry = mDocument.item(mDocument.selectedPage(), item);
    if (!entry)
        return QRect();
    // The handheld's cells: 6 pixels a byte (a Chinese character takes two), 12 rows.
    const int bytes = std::min(AnsiLength(entry->Text), MaxTextBytes);
    return QRect(entry->X, entry->Y, bytes * int(glyphs::NarrowAdvance),
                 int(glyphs::NarrowRows));
}

QRect ItemLayoutOverlay::WidgetRect(QRect pageRect) const
{
    return QRect(pageToWidget(pageRect.topLeft()), pageRect.size() * mZoom);
}

ItemLayoutOverlay::Hit ItemLayoutOverlay::hitAt(QPointF at) const
{
    const PageEntry *page = mDocument.page(mDocument.selectedPage());
    if (!page)
        return {};
    QList<int> order;
    // The selected item is tested first, so where items overlap it wins the point; item() is null
    // when nothing is selected, keeping an invalid index out.
    if (mDocument.item(mDocument.selectedPage(), mDocument.selectedItem()))
        order.append(mDocument.selectedItem());
    for (int i = 0; i < page->Hoters.size(); ++i) {
        if (i != mDocument.selectedItem())
            order.append(i);
    }
    for (int item : order) {
        const HoterEntry &entry = page->Hoters[item];
        const QPoint origin = pageToWidget(QPoint(entry.X, entry.Y));
        // The handle is tested before the link's edges, so it stays reachable where a link's
        // corner lies near it.
        if (OriginHandleRect(origin).contains(at))
            return {item, Part::Origin};
        const QRect area = LinkArea(item);
        if (!area.isEmpty()) {
            const QRectF r = WidgetRect(area);
            const qreal left = r.left(), top = r.top();
            // Right and bottom are the edges just past the last pixel, where paintEvent places the
            // corner squares.
            const qreal right = r.left() + r.width(), bottom = r.top() + r.height();
            const bool onLeft = Near(at.x(), left), onRight = Near(at.x(), right);
            const bool onTop = Near(at.y(), top), onBottom = Near(at.y(), bottom);
            const bool inX = Between(at.x(), left, right), inY = Between(at.y(), top, bottom);
            // Corners are tested before edges, so a point near a corner resizes both of its edges.
            if (onTop && onLeft)
                return {item, Part::TopLeft};
            if (onTop && onRight)
                return {item, Part::TopRight};
            if (onBottom && onLeft)
                return {item, Part::BottomLeft};
            if (onBottom && onRight)
                return {item, Part::BottomRight};
            if (onLeft && inY)
                return {item, Part::Left};
            if (onRight && inY)
                return {item, Part::Right};
            if (onTop && inX)
                return {item, Part::Top};
            if (onBottom && inX)
                return {item, Part::Bottom};
            // Strictly inside; points within Grip of an edge have already returned.
            if (at.x() > left && at.x() < right && at.y() > top && at.y() < bottom)
                return {item, Part::Body};
        }
        const QRectF text = WidgetRect(TextBox(item));
        // The text box comes after the link, so where the two overlap the link's parts win.
        if (!text.isEmpty() && text.contains(at))
            return {item, Part::Text};
    }
    return {};
}

void ItemLayoutOverlay::OnDocumentChanged(const ChangeEvent &)
{
    update();
}

void ItemLayoutOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!mPicture.isNull())
        painter.drawImage(QRect(mOrigin, mPicture.size() * mZoom), mPicture);
    const PageEntry *page = mDocument.page(mDocument.selectedPage());
    if (!page)
        return;
    const int selected = mDocument.selectedItem();
    // The selected item last, on top of the others.
    QList<int> order;
    // Drawn in the reverse of hitAt's order: the item that wins a point is also the one on top.
    for (int i = 0; i < page->Hoters.size(); ++i) {
        if (i != selected)
            order.append(i);
    }
    if (selected >= 0 && selected < page->Hoters.size())
        order.append(selected);
    for (int item : order) {
        const bool chosen = item == selected;
        const QColor colour = chosen ? SelectedColour : OtherColour;
        const HoterEntry &entry = page->Hoters[item];
        const QRect area = LinkArea(item);
        if (!area.isEmpty()) {
            const QRect r = WidgetRect(area);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 1));
            // A black line under the coloured one keeps the outline visible on any picture; the -1
            // adjustment keeps the pen inside the area.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(colour, chosen ? 2 : 1, chosen ? Qt::SolidLine : Qt::DashLine));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            if (chosen) {
                painter.setPen(Qt::black);
                painter.setBrush(colour);
                // 6 × 6 squares centred on the four corners that hitAt takes as corner grips.
                for (const QPoint corner : {r.topLeft(), QPoint(r.left() + r.width(), r.top()),
                                            QPoint(r.left(), r.top() + r.height()),
                                            QPoint(r.left() + r.width(), r.top() + r.height())})
                    painter.drawRect(QRect(corner - QPoint(3, 3), QSize(6, 6)));
            }
        }
        const QRect text = WidgetRect(TextBox(item));
        if (!text.isEmpty()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colour, 1, Qt::DotLine));
            painter.drawRect(text.adjusted(0, 0, -1, -1));
        }
        const QPoint origin = pageToWidget(QPoint(entry.X, entry.Y));
        painter.setPen(Qt::black);
        painter.setBrush(colour);
        painter.drawRect(OriginHandleRect(origin).adjusted(0, 0, -1, -1));
        painter.setPen(QPen(colour, 1));
        // Joins the handle's near corner to the origin point itself.
        painter.drawLine(origin - QPoint(OriginGap, OriginGap), origin);
    }
}

void ItemLayoutOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const Hit hit = hitAt(event->position());
    // A press on empty space leaves the selection as it is.
    if (hit.item < 0)
        return;
    mDocument.selectItem(hit.item);
    const HoterEntry *entry = mDocument.item(mDocument.selectedPage(), hit.item);
    if (!entry)
        return;
    // One number for the whole drag, passed with every moveItem call until release.
    mDrag = mDocument.newDragNumber();
    mDragItem = hit.item;
    mDragPart = hit.part;
    mPressPixel = widgetToPage(event->position());
    // Moves are computed from this start rectangle and the press pixel, so dragging back to the
    // press point restores the item exactly.
    mStartArea = QRect(entry->X, entry->Y, entry->Width, entry->Height);
    event->accept();
}

void ItemLayoutOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (mDragItem < 0 || !(event->buttons() & Qt::LeftButton)) {
        UpdateCursor(event->position());
        return;
    }
    const QPoint delta = widgetToPage(event->position()) - mPressPixel;
    // Edges never pass each other: a resized link keeps at least one pixel.
    const int x0 = mStartArea.x(), y0 = mStartArea.y();
    const int w0 = mStartArea.width(), h0 = mStartArea.height();
    int x = x0, y = y0, w = w0, h = h0;
    const auto moveLeft = [&] {
        // With x0 = 10 and w0 = 20, a left-edge delta of -15 clamps to -10, giving x 0 and w 30; a
        // delta of +25 clamps to 19, giving x 29 and w 1.
        const int dx = std::clamp(delta.x(), -x0, w0 - 1);
        x = x0 + dx;
        w = w0 - dx;
    };
    const auto moveRight = [&] { w = std::max(1, w0 + delta.x()); };
    const auto moveTop = [&] {
        const int dy = std::clamp(delta.y(), -y0, h0 - 1);
        y = y0 + dy;
        h = h0 - dy;
    };
    const auto moveBottom = [&] { h = std::max(1, h0 + delta.y()); };
    switch (mDragPart) {
    case Part::Origin:
    case Part::Text:
    case Part::Body:
        // These parts move the whole item without resizing it, clamped at 0 on the left and top.
        x = std::max(0, x0 + delta.x());
        y = std::max(0, y0 + delta.y());
        break;
    case Part::Left: moveLeft(); break;
    case Part::Right: moveRight(); break;
    case Part::Top: moveTop(); break;
    case Part::Bottom: moveBottom(); break;
    case Part::TopLeft: moveTop(); moveLeft(); break;
    case Part::TopRight: moveTop(); moveRight(); break;
    case Part::BottomLeft: moveBottom(); moveLeft(); break;
    case Part::BottomRight: moveBottom(); moveRight(); break;
    case Part::None: return;
    }
    mDocument.moveItem(mDocument.selectedPage(), mDragItem, QRect(x, y, w, h), mDrag);
    event->accept();
}

void ItemLayoutOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends the drag; later moves without a press only update the cursor.
    if (event->button() == Qt::LeftButton)
        mDragItem = -1;
    QWidget::mouseReleaseEvent(event);
}

void ItemLayoutOverlay::keyPressEvent(QKeyEvent *event)
{
    // Shift moves 8 pixels a press instead of 1.
    const int step = event->modifiers() & Qt::ShiftModifier ? 8 : 1;
    QPoint by;
    switch (event->key()) {
    case Qt::Key_Left: by = QPoint(-step, 0); break;
    case Qt::Key_Right: by = QPoint(step, 0); break;
    case Qt::Key_Up: by = QPoint(0, -step); break;
    case Qt::Key_Down: by = QPoint(0, step); break;
    default: QWidget::keyPressEvent(event); return;
    }
    const int page = mDocument.selectedPage(), item = mDocument.selectedItem();
    const HoterEntry *entry = mDocument.item(page, item);
    if (!entry)
        return;
    // Each key press gets a new drag number, so it counts as a move of its own.
    mDocument.moveItem(page, item,
                       QRect(entry->X + by.x(), entry->Y + by.y(), entry->Width, entry->Height),
                       mDocument.newDragNumber());
    event->accept();
}

void ItemLayoutOverlay::UpdateCursor(QPointF at)
{
    // The cursor shows the part a press at this point would take.
    switch (hitAt(at).part) {
    case Part::Origin:
    case Part::Body:
    case Part::Text: setCursor(Qt::SizeAllCursor); break;
    case Part::Left:
    case Part::Right: setCursor(Qt::SizeHorCursor); break;
    case Part::Top:
    case Part::Bottom: setCursor(Qt::SizeVerCursor); break;
    case Part::TopLeft:
    case Part::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case Part::TopRight:
    case Part::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case Part::None: unsetCursor(); break;
    }
}

} // namespace lw
