#pragma once

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace lw {

class BookDocument;
class frmMain;

// The page preview: the selected page's picture at its natural size with the item texts
// printed over it. Over an item's area the pointer is a hand, and a click opens the page the
// item leads to, by selecting it in the document. The drawing is made by the main window's
// RefreshPage and persists here.
class frmPage : public QWidget
{
    Q_OBJECT

public:
    explicit frmPage(frmMain &owner);

    // Drawing services for RefreshPage.
    void Clear();
    void DrawPicture(const QImage &picture);
    // Makes the client area exactly this size, keeping the window's left and top.
    void SetClientSize(QSize size);
    // Prints the text with its top-left corner at (x, y) in the window's own font, in the
    // colour of an RGB integer (red in the low byte), with no background of its own.
    void PrintText(int x, int y, int32_t rgb, const QString &text);

    // What is on the window now; null after Clear.
    const QImage &drawing() const { return mDrawing; }
    // NextPageID of the item last found under the mouse; 0 when over none.
    int32_t LinkTarget() const { return mLinkTarget; }

signals:
    // A click that opens no other page: the page shown is to be drawn again.
    void redrawRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowArrow();

    frmMain &mOwner;
    BookDocument &mDocument;
    // Drawn once: a cursor made afresh on every move over a link would be a new platform cursor
    // each time.
    const QCursor mHandCursor;
    QImage mDrawing;
    int32_t mLinkTarget = 0;
};

} // namespace lw
