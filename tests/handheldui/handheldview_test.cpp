// The handheld view window follows the document and scrolls as the handheld does.
#include "tests/ui/editorfixture.h"

#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "platform/resources.h"
#include "ui/frmhandheld.h"
#include "ui/handheldactions.h"
#include "ui/handheldviewwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace lw {
namespace {

// Drives the editor's handheld view window through the HandheldActions object found among the main
// window's children, using the editor fixture to write and open books. Each test compares what the
// view shows with Fresh, which loads a new HandheldScreen from the document's current page, so the
// view is checked against a separate render. The tests cover how the window is reached, and that
// it redraws on selection, edit and undo. They also cover its zoom and link-mark options, and
// scrolling a 400 x 300 page by keys, drag and wheel.
class HandheldViewTest : public EditorTest
{
protected:
    // Dereferenced without a check, so the test crashes rather than fails if no HandheldActions
    // child exists.
    HandheldActions &actions() { return *main().findChild<HandheldActions *>(); }

    // The page of the document as the handheld shows it, drawn afresh.
    QImage Fresh(int page)
    {
        HandheldScreen screen;
        // The page is read through document(), so an edit made with editItem shows in the fresh
        // render, as the edit test needs.
        screen.Load(EncodeHandheldPage(*document().page(page)),
                    LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray()));
        return screen.Image();
    }
};

TEST_F(HandheldViewTest, IsReachedFromTheContextMenusAndByShortcut)
{
    // The page list and the preview must both offer the same three actions as context-menu
    // entries.
    for (QWidget *widget : {static_cast<QWidget *>(main().ltvPage),
                            static_cast<QWidget *>(&preview())}) {
        EXPECT_EQ(widget->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(widget->actions().contains(actions().viewAction()));
        EXPECT_TRUE(widget->actions().contains(actions().playAction()));
        EXPECT_TRUE(widget->actions().contains(actions().playFromPageAction()));
    }
    EXPECT_EQ(actions().viewAction()->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(actions().playAction()->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(actions().playFromPageAction()->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));

    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    actions().viewAction()->trigger();
    ASSERT_NE(actions().handheldView(), nullptr);
    EXPECT_TRUE(actions().handheldView()->isVisible());
    EXPECT_EQ(actions().handheldView()->windowTitle(), QStringLiteral("Handheld"));
}

TEST_F(HandheldViewTest, FollowsTheSelectionAndEveryEditAtOnce)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    frmHandheld &view = *actions().ShowHandheldView();
    EXPECT_EQ(view.shownPage(), 0);
    EXPECT_EQ(view.view()->screenImage(), Fresh(0));

    // Clicking row 2 of the page list must switch the view to page 2 with no further call.
    ClickRow(main().ltvPage, 2);
    EXPECT_EQ(view.shownPage(), 2);
    EXPECT_EQ(view.view()->screenImage(), Fresh(2));

    HoterEntry item = *document().item(2, 0);
    item.Text = QStringLiteral("另一段文字 other");
    // Taken before the edit, so the undo below can be checked to bring back exactly this image.
    const QImage before = view.view()->screenImage();
    document().editItem(2, 0, item);
    // The inequality first proves that the new text changes the picture at all, so the equality
    // after it is not trivially true.
    EXPECT_NE(view.view()->screenImage(), before);
    EXPECT_EQ(view.view()->screenImage(), Fresh(2));

    document().undoStack()->undo();
    // Undo alone, with no reselection, must restore the earlier image.
    EXPECT_EQ(view.view()->screenImage(), before);
}

TEST_F(HandheldViewTest, ZoomsAndShowsTheMarksOnlyWhenAsked)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    frmHandheld &view = *actions().ShowHandheldView();
    // Zoom-box indexes 0 to 3 give zoom 1 to 4, and the view is 240 x 160 times the zoom: 480 x
    // 320 at the starting zoom of 2.
    EXPECT_EQ(view.view()->size(), QSize(480, 320)); // 2x at first
    for (int zoom = 1; zoom <= 4; ++zoom) {
        view.zoomBox()->setCurrentIndex(zoom - 1);
        EXPECT_EQ(view.view()->size(), QSize(240 * zoom, 160 * zoom));
    }
    view.zoomBox()->setCurrentIndex(0);
    // At zoom 1 with the link marks off, a grab of the widget must equal the screen image pixel
    // for pixel.
    EXPECT_FALSE(view.view()->overlays().any());
    const QImage plain = view.view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain, view.view()->screenImage());
    view.linksBox()->setChecked(true);
    const QImage marked = view.view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(marked, plain);
    // The link of page 1 lies at (10, 10, 50 x 20): marked there, nowhere far from it.
    EXPECT_NE(marked.pixel(10, 10), plain.pixel(10, 10));
    EXPECT_EQ(marked.pixel(200, 150), plain.pixel(200, 150));
}

TEST_F(HandheldViewTest, ScrollsALargePageAsRWithADirection)
{
    Book book;
    book.BookName = QStringLiteral("Large");
    book.AddPage(Picture("large.png", 400, 300));
    WriteBook(book);
    OpenBook(QStringLiteral("Large"));
    HandheldViewWidget &view = *actions().ShowHandheldView()->view();
    // ViewX and ViewY are the picture's offset on the screen, so scrolling right or down makes
    // them negative.
    EXPECT_EQ(view.screen().vars().ViewX, 0);

    QTest::keyClick(&view, Qt::Key_Right);
    // One Right press moves 2 pixels; Down with Shift moves 16.
    EXPECT_EQ(view.screen().vars().ViewX, -2);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.screen().vars().ViewY, -16);
    // Dragged far to the left, the view stops at the picture's right edge.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(400, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 100), QPointF(0, 100), QPointF(0, 100),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(0, 100));
    // At the starting zoom of 2 the 400-pixel drag asks for 200 picture pixels, more than the 160
    // the 400-pixel-wide page can travel. ViewX therefore stops at 240 - 400 = -160.
    EXPECT_EQ(view.screen().vars().ViewX, 240 - 400);
    // The wheel turned towards the author shows what lies below.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    // One notch of -120 scrolls down by 16, the same step as Shift+Down, taking ViewY from -16 to
    // -32.
    EXPECT_EQ(view.screen().vars().ViewY, -32);
}

} // namespace
} // namespace lw
