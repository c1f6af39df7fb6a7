/*
 * Lets the user zoom and pan the link map with the mouse and keyboard, keeping the zoom between 1%
 * and 800%. The wheel and the keys both go through zoomBy. Keyboard actions briefly switch the
 * transformation anchor to the view centre and then restore the previous anchor, so the wheel
 * still zooms about the mouse.
 */
#include "linkmap/linkmapview.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

constexpr qreal MinZoom = 0.01;
constexpr qreal MaxZoom = 8;
constexpr int PanStep = 60;

} // namespace

LinkMapView::LinkMapView(QWidget *parent)
    : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                   | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkMapView::fitWholeBook()
{
    if (scene())
        fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
}

void LinkMapView::zoomBy(qreal factor)
{
    // zoom() reads only the horizontal scale, so the clamp assumes the view is never rotated or
    // sheared; the check for a positive zoom prevents dividing by zero.
    const qreal target = std::clamp(zoom() * factor, MinZoom, MaxZoom);
    if (zoom() > 0)
        scale(target / zoom(), target / zoom());
}

void LinkMapView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    // A purely horizontal wheel movement goes to the base view, which scrolls instead of zooming.
    if (steps == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Exponential in the wheel delta, so a typical notch of 120 scales by about 1.197 and -120 by
    // its reciprocal; several small deltas add up to the same result as one large one.
    zoomBy(std::pow(1.0015, steps));
    event->accept();
}

void LinkMapView::keyPressEvent(QKeyEvent *event)
{
    const ViewportAnchor anchor = transformationAnchor();
    // A key press has no mouse position to anchor on, so zooming keeps the view centre fixed.
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(1.25);
        break;
    case Qt::Key_Minus:
        zoomBy(0.8);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        fitWholeBook();
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - PanStep);
        break;
    case Qt::Key_Right:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + PanStep);
        break;
    case Qt::Key_Up:
        verticalScrollBar()->setValue(verticalScrollBar()->value() - PanStep);
        break;
    case Qt::Key_Down:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + PanStep);
        break;
    default:
        // The anchor is restored before unhandled keys reach the base view.
        setTransformationAnchor(anchor);
        QGraphicsView::keyPressEvent(event);
        return;
    }
    setTransformationAnchor(anchor);
    event->accept();
}

} // namespace lw
