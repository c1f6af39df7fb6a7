#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace lw {

class BookDocument;
struct ChangeEvent;

// Places the items of the selected page with the mouse, drawn over a view of the page at a
// whole-number zoom: each item's text origin (a handle just above and left of it) and text,
// and each link rectangle. Dragging the origin or a rectangle's body moves the item, dragging a
// rectangle's edge or corner resizes it; the arrow keys move the selected item by one pixel
// (with Shift by 8). A click selects the item in the document, and the document's selected item
// is the one highlighted. Every position is a whole page pixel; one drag is one undo step.
//
// The overlay paints nothing of the page itself unless given a picture: laid over a view that
// shows the page, it needs only that view's mapping, page pixel (x, y) at widget point
// origin + zoom * (x, y).
class ItemLayoutOverlay : public QWidget
{
    Q_OBJECT

public:
    enum class Part {
        None,
        Origin, // the text origin: moves the item
        Text,   // the text itself: selects
        Body,   // inside the link rectangle: moves
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
    };
    struct Hit
    {
        int item = -1;
        Part part = Part::None;
    };

    explicit ItemLayoutOverlay(BookDocument &document, QWidget *parent = nullptr);

    // The page-to-widget mapping of the view underneath.
    void setPageTransform(int zoom, QPoint origin);
    int zoom() const { return mZoom; }
    QPoint origin() const { return mOrigin; }
    // A picture drawn under the items at the same mapping (the overlay standing alone).
    void setPagePicture(const QImage &picture);

    QPoint pageToWidget(QPoint pagePixel) const;
    // The page pixel under a widget point.
    QPoint widgetToPage(QPointF widgetPoint) const;
    // What a press at this widget point would take hold of.
    Hit hitAt(QPointF widgetPoint) const;
    // An item's link rectangle and text box in page pixels.
    static QRect AreaOf(int x, int y, int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnDocumentChanged(const ChangeEvent &event);
    QRect TextBox(int item) const;   // page pixels
    QRect LinkArea(int item) const;  // page pixels; empty for a text only
    QRect WidgetRect(QRect pageRect) const;
    void UpdateCursor(QPointF at);

    BookDocument &mDocument;
    int mZoom = 1;
    QPoint mOrigin;
    QImage mPicture;

    // The drag under way.
    int mDrag = 0;
    int mDragItem = -1;
    Part mDragPart = Part::None;
    QPoint mPressPixel;
    QRect mStartArea; // X, Y, Width, Height when the drag began
};

} // namespace lw
