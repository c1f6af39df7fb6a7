#pragma once

#include <QGraphicsView>

namespace lw {

// A view of the link map that the author moves about: the wheel zooms about the mouse, a drag
// on the background pans, and the keys do both: + and - zoom, the arrows pan, 0 or Home shows
// the whole book.
class LinkMapView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit LinkMapView(QWidget *parent = nullptr);

    void fitWholeBook();
    // Multiplies the scale, keeping the view's centre (or the point under the mouse).
    void zoomBy(qreal factor);
    qreal zoom() const { return transform().m11(); }

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace lw
