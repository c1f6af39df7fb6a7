#pragma once

#include "handheld/handheldoverlays.h"
#include "handheld/handheldscreen.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace lw {

// The handheld's screen at an integer zoom: a page as the handheld shows it once settled, with
// the author's optional marks over it. The wheel, a drag and the arrow keys move the view over a
// page larger than the screen as R with a direction does on the handheld.
class HandheldViewWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 4;

    explicit HandheldViewWidget(QWidget *parent = nullptr);

    // Shows the page (the view at its start, or, with `keepView`, where it was as far as the
    // new page allows).
    void ShowPage(const HandheldPage &page, QByteArrayView glyphTable, bool keepView = false);

    int zoom() const { return mZoom; }
    void setZoom(int zoom);
    const HandheldOverlays &overlays() const { return mOverlays; }
    void setOverlays(const HandheldOverlays &overlays);

    const HandheldScreen &screen() const { return mScreen; }
    // The 240 x 160 screen as it is shown, without the marks.
    const QImage &screenImage() const { return mImage; }

    // Moves the view `pixels` handheld pixels as R with the direction does.
    void ScrollView(Direction direction, int pixels);

    // The picture pixel under a point of this widget, and the widget point of a picture pixel
    // (its top-left corner), for tools that work on the page through this view.
    QPoint PicturePointAt(QPoint widgetPoint) const;
    QPoint WidgetPointOf(QPoint picturePoint) const;

    QSize sizeHint() const override;

signals:
    // The view moved over the picture (scrolled by the author).
    void viewMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Redraw();

    HandheldScreen mScreen;
    QImage mImage;
    HandheldOverlays mOverlays;
    int mZoom = 2;
    bool mDragging = false;
    QPoint mDragStart;      // widget point where the drag began
    QPoint mDragStartView;  // the view then
    int mWheelRemainder = 0;
};

} // namespace lw
