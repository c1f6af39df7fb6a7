/*
 * Draws a HandheldScreen's image scaled by an integer zoom, paints the overlays above it, and
 * moves the screen's view in response to the wheel, a drag and the arrow keys. Each path that can
 * move the view compares ViewX and ViewY before and after. It redraws and emits viewMoved only
 * when the view really changed. Redraw refreshes the cached image and the fixed size. paintEvent
 * only scales that cached image, so any change to the screen must be followed by Redraw.
 */
#include "ui/handheldviewwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace lw {

namespace {

// One notch of the wheel, and one press of an arrow key (with Shift, a bigger step); held, the
// keys repeat, much as R with a direction moves two pixels a frame.
constexpr int WheelStep = 16;
constexpr int KeyStep = 2;
constexpr int ShiftKeyStep = 16;

} // namespace

HandheldViewWidget::HandheldViewWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget with the image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives a new widget the default screen's image at the starting zoom of 2.
    Redraw();
}

void HandheldViewWidget::ShowPage(const HandheldPage &page, QByteArrayView glyphTable,
                                  bool keepView)
{
    // The view is read before Load; ScrollTo then restores it as far as the new page permits.
    const EngineVars before = mScreen.vars();
    mScreen.Load(page, glyphTable);
    if (keepView)
        mScreen.ScrollTo(before.ViewX, before.ViewY);
    Redraw();
}

void HandheldViewWidget::setZoom(int zoom)
{
    // A zoom outside 1 to 4 is clamped, so setZoom(7) gives 4; a zoom equal to the current one
    // does nothing.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == mZoom)
        return;
    mZoom = zoom;
    updateGeometry();
    setFixedSize(sizeHint());
    update();
}

void HandheldViewWidget::setOverlays(const HandheldOverlays &overlays)
{
    mOverlays = overlays;
    update();
}

void HandheldViewWidget::ScrollView(Direction direction, int pixels)
{
    const EngineVars before = mScreen.vars();
    mScreen.Scroll(direction, pixels);
    // Redraw and signal only if the screen actually moved the view.
    if (mScreen.vars().ViewX != before.ViewX || mScreen.vars().ViewY != before.ViewY) {
        Redraw();
        emit viewMoved();
    }
}

QPoint HandheldViewWidget::PicturePointAt(QPoint widgetPoint) const
{
    const EngineVars &vars = mScreen.vars();
    // Integer division maps a zoom × zoom block to one picture pixel. At zoom 2 with ViewX -40,
    // widget x 101 gives 50 + 40 = 90. WidgetPointOf(90) gives (90 - 40) × 2 = 100, that pixel's
    // left edge.
    return QPoint(widgetPoint.x() / mZoom - vars.ViewX, widgetPoint.y() / mZoom - vars.ViewY);
}

QPoint HandheldViewWidget::WidgetPointOf(QPoint picturePoint) const
{
    const EngineVars &vars = mScreen.vars();
    return QPoint((picturePoint.x() + vars.ViewX) * mZoom, (picturePoint.y() + vars.ViewY) * mZoom);
}

QSize HandheldViewWidget::sizeHint() const
{
    return QSize(HandheldScreenWidth * mZoom, HandheldScreenHeight * mZoom);
}

void HandheldViewWidget::Redraw()
{
    mImage = mScreen.Image();
    setFixedSize(sizeHint());
    update();
}

void HandheldViewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Smoothing is off, so each handheld pixel becomes a sharp zoom × zoom block.
    painter.drawImage(QRect(QPoint(0, 0), sizeHint()), mImage);
    PaintHandheldOverlays(painter, mScreen, mOverlays, mZoom);
}

void HandheldViewWidget::wheelEvent(QWheelEvent *event)
{
    QPoint delta = event->angleDelta();
    // Shift turns the wheel sideways, as in most viewers.
    if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0)
        delta = QPoint(delta.y(), 0);
    // Only the larger axis of the turn is used.
    const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
    mWheelRemainder += sideways ? delta.x() : delta.y();
    // 120 units make one notch; the remainder carries partial turns over. For example, a remainder
    // of 100 plus a delta of 60 gives one notch and leaves 40.
    const int notches = mWheelRemainder / 120;
    mWheelRemainder -= notches * 120;
    if (notches != 0) {
        // Turning the wheel away from the author shows what lies above (or to the left).
        const Direction direction = sideways ? (notches > 0 ? Direction::Left : Direction::Right)
                                             : (notches > 0 ? Direction::Up : Direction::Down);
        ScrollView(direction, std::abs(notches) * WheelStep);
    }
    event->accept();
}

void HandheldViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    mDragging = true;
    mDragStart = event->position().toPoint();
    // The drag keeps the view at the press, so each move is measured from the start, not from the
    // last move.
    mDragStartView = QPoint(mScreen.vars().ViewX, mScreen.vars().ViewY);
    setCursor(Qt::ClosedHandCursor);
}

void HandheldViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!mDragging)
        return;
    // The picture follows the mouse.
    const QPoint moved = (event->position().toPoint() - mDragStart) / mZoom;
    const EngineVars before = mScreen.vars();
    // Adding the offset to the view moves the picture the same way as the mouse, since a widget
    // point is (picture + view) × zoom.
    mScreen.ScrollTo(mDragStartView.x() + moved.x(), mDragStartView.y() + moved.y());
    if (mScreen.vars().ViewX != before.ViewX || mScreen.vars().ViewY != before.ViewY) {
        Redraw();
        emit viewMoved();
    }
}

void HandheldViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && mDragging) {
        mDragging = false;
        unsetCursor();
    }
}

void HandheldViewWidget::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? ShiftKeyStep : KeyStep;
    switch (event->key()) {
    case Qt::Key_Left:
        ScrollView(Direction::Left, step);
        break;
    case Qt::Key_Right:
        ScrollView(Direction::Right, step);
        break;
    case Qt::Key_Up:
        ScrollView(Direction::Up, step);
        break;
    case Qt::Key_Down:
        ScrollView(Direction::Down, step);
        break;
    // Other keys go to QWidget, so they reach the parent as usual.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace lw
