// Layout mode of the handheld view: the mouse places items over the handheld's own rendering,
// and the link map shows and opens that rendering.
#include "tests/ui/editorfixture.h"

#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "linkmap/linkmapscene.h"
#include "linkmap/linkmapview.h"
#include "media/midifile.h"
#include "media/msplayerclass.h"
#include "platform/resources.h"
#include "ui/frmhandheld.h"
#include "ui/handheldactions.h"
#include "ui/handheldviewwidget.h"
#include "ui/itemlayoutoverlay.h"
#include "ui/linkmapwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWheelEvent>

#include <vector>

namespace lw {
namespace {

// Tests layout mode of the handheld view. An ItemLayoutOverlay laid over the HandheldViewWidget
// turns mouse drags and arrow keys into moves and resizes of the page's items, each one pushed as
// a single step on the document's undo stack. Positions are worked out in picture pixels through
// the view's WidgetPointOf, so a drag of n picture pixels is n times the zoom in widget pixels.
// The overlay's origin follows the view's scroll offset, and Fresh renders the page again,
// optionally scrolled to match a view, to check that the view redraws after each change. Other
// tests check that with the mode off a drag only scrolls, that the preview updates without
// disturbing the music player, and that link-map thumbnails match the handheld rendering and open
// the view on a double click.
class LayoutModeTest : public EditorTest
{
protected:
    HandheldActions &actions() { return *main().findChild<HandheldActions *>(); }

    // The page as the handheld shows it, drawn afresh, the view at `view` when given.
    QImage Fresh(int page, const HandheldViewWidget *view = nullptr)
    {
        const QByteArray glyphs = LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
        HandheldScreen screen;
        screen.Load(EncodeHandheldPage(*document().page(page)), glyphs);
        // Without a view the screen keeps its starting scroll, which is why the large-page test
        // expects Fresh(0) to differ from a scrolled view.
        if (view)
            screen.ScrollTo(view->screen().vars().ViewX, view->screen().vars().ViewY);
        return screen.Image();
    }

    // The handheld view at zoom 2 with layout mode on.
    frmHandheld &OpenInLayoutMode()
    {
        frmHandheld &window = *actions().ShowHandheldView();
        // Index 1 of the zoom box is zoom 2, the zoom the drag offsets below are written for.
        window.zoomBox()->setCurrentIndex(1);
        // trigger() toggles the checkable action, so a second trigger turns layout mode off again,
        // as the off test does.
        window.layoutModeAction()->trigger();
        return window;
    }

    // Presses on the overlay at `from`, moves in steps of one widget pixel to `to`, releases.
    static void Drag(QWidget *widget, QPoint from, QPoint to)
    {
        const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            // The buttons argument is the set held during the event. The changed button is
            // LeftButton for press and release and NoButton for moves, and the release passes an
            // empty set.
            QMouseEvent event(type, at, widget->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPoint at = from;
        // Each step moves by the sign of the remaining difference on each axis, so the path runs
        // diagonally until one axis is done. For example, from (0, 0) to (3, 1) the moves are (1,
        // 1), (2, 1), (3, 1).
        while (at != to) {
            at += QPoint((to.x() > at.x()) - (to.x() < at.x()),
                         (to.y() > at.y()) - (to.y() < at.y()));
            send(QEvent::MouseMove, at, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // A text item has Width and Height 0, so its Area is an empty rectangle at its origin, as in
    // the text drag's expected result.
    QRect Area(int page, int item)
    {
        const HoterEntry *entry = document().item(page, item);
        return QRect(entry->X, entry->Y, entry->Width, entry->Height);
    }
};

// One drag case: the overlay is pressed at the widget point of `grab` plus `offset`, dragged by
// `by` times the zoom, and the item must end at `result`.
struct LayoutDrag
{
    const char *name;
    int item;
    QPoint grab;   // picture pixel taken hold of
    QPoint offset; // widget pixels from that pixel's top-left corner
    QPoint by;     // picture pixels
    QRect result;
};

// Page 1 of the story: a link at (10, 10, 50 x 20) and a text at (100, 100).
const LayoutDrag StoryDrags[] = {
    {"link body moves", 0, {30, 20}, {1, 1}, {7, 3}, {17, 13, 50, 20}},
    {"bottom-right corner resizes", 0, {60, 30}, {0, 0}, {5, 4}, {10, 10, 55, 24}},
    {"left edge resizes", 0, {10, 20}, {0, 1}, {-3, 0}, {7, 10, 53, 20}},
    // The origin's handle sits above and left of the text's origin.
    {"text origin moves", 1, {100, 100}, {-8, -8}, {-4, 6}, {96, 106, 0, 0}},
};

TEST_F(LayoutModeTest, IsACheckableActionWithItsShortcutNamed)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    frmHandheld &window = *actions().ShowHandheldView();
    QAction *mode = window.layoutModeAction();
    EXPECT_TRUE(mode->isCheckable());
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(mode->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(mode->toolTip().contains(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(window.view()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(window.view()->actions().contains(mode));
    EXPECT_FALSE(window.layoutOverlay()->isVisible());

    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(mode->isChecked());
    EXPECT_TRUE(window.layoutOverlay()->isVisible());
    EXPECT_TRUE(window.layoutOverlay()->hasFocus());
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(window.layoutOverlay()->isVisible());
}

TEST_F(LayoutModeTest, DragsMoveAndResizeByExactPixelsOneUndoStepEach)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    frmHandheld &window = OpenInLayoutMode();
    HandheldViewWidget &view = *window.view();
    ItemLayoutOverlay &overlay = *window.layoutOverlay();
    // The offsets in StoryDrags are widget pixels chosen for zoom 2, so the test stops if the zoom
    // is anything else.
    ASSERT_EQ(view.zoom(), 2);
    // The overlay must cover the whole view and map picture (0, 0) to the same widget point the
    // view does.
    EXPECT_EQ(overlay.geometry(), view.rect());
    EXPECT_EQ(overlay.zoom(), 2);
    EXPECT_EQ(overlay.origin(), view.WidgetPointOf(QPoint(0, 0)));

    QUndoStack &undo = *document().undoStack();
    // Example, "left edge resizes": the press lands one widget pixel below the top-left of picture
    // pixel (10, 20), on the link's left edge. Moving by (-3, 0) picture pixels, which is 6 widget
    // pixels, takes X from 10 to 7 and the width from 50 to 53, so the right edge stays at 60.
    for (const LayoutDrag &drag : StoryDrags) {
        SCOPED_TRACE(drag.name);
        const QRect before = Area(0, drag.item);
        const QImage shown = view.screenImage();
        const int steps = undo.index();
        // The offset places the press inside the zoom-by-zoom block of the picture pixel, or at
        // (-8, -8) for the text origin's handle, which lies outside it.
        const QPoint from = view.WidgetPointOf(drag.grab) + drag.offset;
        Drag(&overlay, from, from + drag.by * view.zoom());
        EXPECT_EQ(Area(0, drag.item), drag.result);
        // A drag made of many mouse moves must still add exactly one undo step.
        EXPECT_EQ(undo.index(), steps + 1);
        EXPECT_EQ(document().selectedItem(), drag.item);
        EXPECT_EQ(SelectedRow(main().ltvHoter), drag.item);
        // The handheld view draws the page again at once.
        EXPECT_EQ(view.screenImage(), Fresh(0));
        // Only the text item's drags are required to change the handheld image.
        if (drag.item == 1)
            EXPECT_NE(view.screenImage(), shown);
        // Undoing restores both area and image, so each case starts from the original page.
        undo.undo();
        EXPECT_EQ(undo.index(), steps);
        EXPECT_EQ(Area(0, drag.item), before);
        EXPECT_EQ(view.screenImage(), shown);
    }

    // The arrow keys nudge the selected item: 1 pixel, with Shift 8.
    document().selectItem(1);
    QTest::keyClick(&overlay, Qt::Key_Right);
    QTest::keyClick(&overlay, Qt::Key_Up, Qt::ShiftModifier);
    // Right adds 1 to X and Shift+Up takes 8 from Y: (100, 100) becomes (101, 92).
    EXPECT_EQ(Area(0, 1).topLeft(), QPoint(101, 92));

    // A row chosen in the item list is the one highlighted and the one the keys move.
    const QImage highlighted = overlay.grab().toImage();
    ClickRow(main().ltvHoter, 0);
    EXPECT_EQ(document().selectedItem(), 0);
    EXPECT_NE(overlay.grab().toImage(), highlighted);
    QTest::keyClick(&overlay, Qt::Key_Down);
    // Down moves the newly chosen link by 1, Y from 10 to 11, with its size unchanged.
    EXPECT_EQ(Area(0, 0), QRect(10, 11, 50, 20));
}

TEST_F(LayoutModeTest, FollowsTheScrolledViewOfALargePage)
{
    Book book;
    book.BookName = QStringLiteral("Large");
    book.AddPage(Picture("large.png", 400, 300));
    book.AppendHoter(0, 300, 200, 40, 20, 0, QStringLiteral("0,0,0"), QStringLiteral("far"));
    WriteBook(book);
    OpenBook(QStringLiteral("Large"));
    frmHandheld &window = OpenInLayoutMode();
    HandheldViewWidget &view = *window.view();
    ItemLayoutOverlay &overlay = *window.layoutOverlay();

    // Scrolling 100 right and 60 down sets ViewX to -100 and ViewY to -60. At zoom 2 the overlay
    // origin is twice that, (-200, -120).
    view.ScrollView(Direction::Right, 100);
    view.ScrollView(Direction::Down, 60);
    ASSERT_EQ(view.screen().vars().ViewX, -100);
    ASSERT_EQ(view.screen().vars().ViewY, -60);
    EXPECT_EQ(overlay.origin(), QPoint(-200, -120));

    // Picture (310, 210) lies inside the item at (300, 200, 40 x 20). A drag of (-6, 2) picture
    // pixels, 12 and 4 widget pixels, moves the item to (294, 202).
    const QPoint from = view.WidgetPointOf(QPoint(310, 210)) + QPoint(1, 1);
    Drag(&overlay, from, from + QPoint(-6, 2) * 2);
    EXPECT_EQ(Area(0, 0), QRect(294, 202, 40, 20));
    // Picture x 334 is the moved item's right edge (294 + 40); dragging it to 341 widens the item
    // by 7, to 47.
    Drag(&overlay, view.WidgetPointOf(QPoint(334, 210)), view.WidgetPointOf(QPoint(341, 210)));
    EXPECT_EQ(Area(0, 0), QRect(294, 202, 47, 20));
    // Two drags give two undo steps.
    EXPECT_EQ(document().undoStack()->count(), 2);
    // The view stays where the author scrolled it.
    EXPECT_EQ(view.screen().vars().ViewX, -100);
    EXPECT_EQ(view.screenImage(), Fresh(0, &view));
    // An unscrolled render differs, so the match above shows that the view kept its scroll after
    // the edits.
    EXPECT_NE(view.screenImage(), Fresh(0));

    // The wheel over the overlay still moves the view, and the overlay follows.
    QWheelEvent wheel(QPointF(10, 10), overlay.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&overlay, &wheel);
    // A notch of +120 scrolls up by 16, taking ViewY from -60 to -44, although the event was sent
    // to the overlay.
    EXPECT_EQ(view.screen().vars().ViewY, -44);
    EXPECT_EQ(overlay.origin(), view.WidgetPointOf(QPoint(0, 0)));

    // At another zoom the overlay follows too.
    window.zoomBox()->setCurrentIndex(2);
    EXPECT_EQ(overlay.zoom(), 3);
    EXPECT_EQ(overlay.geometry(), view.rect());
    EXPECT_EQ(overlay.origin(), view.WidgetPointOf(QPoint(0, 0)));
}

TEST_F(LayoutModeTest, OffTheViewScrollsAndNothingMoves)
{
    Book book;
    book.BookName = QStringLiteral("Large");
    book.AddPage(Picture("large.png", 400, 300));
    book.AppendHoter(0, 100, 40, 40, 20, 0, QStringLiteral("0,0,0"), QStringLiteral("x"));
    WriteBook(book);
    OpenBook(QStringLiteral("Large"));
    frmHandheld &window = OpenInLayoutMode();
    window.layoutModeAction()->trigger();
    ASSERT_FALSE(window.layoutModeAction()->isChecked());
    HandheldViewWidget &view = *window.view();

    // A drag that starts on the link scrolls the view, as before.
    const QPoint from = view.WidgetPointOf(QPoint(120, 50));
    // At zoom 2, dragging 40 widget pixels left and 20 up scrolls the view by 20 and 10 picture
    // pixels, giving ViewX -20 and ViewY -10. The item stays at (100, 40), and no undo step is
    // made.
    Drag(&view, from, from - QPoint(40, 20));
    EXPECT_EQ(view.screen().vars().ViewX, -20);
    EXPECT_EQ(view.screen().vars().ViewY, -10);
    EXPECT_EQ(Area(0, 0), QRect(100, 40, 40, 20));
    EXPECT_EQ(document().undoStack()->count(), 0);
    QTest::keyClick(&view, Qt::Key_Right);
    // With layout mode off, the arrow key scrolls the view by 2 instead of nudging the item.
    EXPECT_EQ(view.screen().vars().ViewX, -22);
    EXPECT_EQ(Area(0, 0), QRect(100, 40, 40, 20));
}

// The preview shows a moved text where it now is, the page's music playing on.
TEST_F(LayoutModeTest, PreviewShowsTheMoveWithoutRestartingTheMusic)
{
    Book story = StoryBook();
    // Tune id 7 matches the name MIDI007.mid of the file written in the library's midi folder
    // below.
    story.SetMidiId(0, 7);
    WriteBook(story);
    {
        QFile tune(mLibrary.midiFolder() + QStringLiteral("/MIDI007.mid"));
        ASSERT_TRUE(tune.open(QIODevice::WriteOnly));
        tune.write(MakeMidiFile({MidiNote{60, 0, 960, 100}, MidiNote{64, 960, 960, 100}}, 0, 480,
                                500000));
    }
    OpenBook(QStringLiteral("Story"));
    ASSERT_NE(main().Player(), nullptr);
    std::vector<float> left(64), right(64);
    // Renders 13230 samples (44100 * 3 / 10) in blocks of 64, so the player's position has moved
    // past 0.2 before the drag.
    for (int done = 0; done < 44100 * 3 / 10; done += 64)
        main().Player()->Render(left.data(), right.data(), 64);
    const float position = main().Player()->Position();
    ASSERT_GT(position, 0.2f);
    const QImage before = preview().drawing();

    frmHandheld &window = OpenInLayoutMode();
    // The text's origin handle lies 8 widget pixels above and left of picture (100, 100). Dragging
    // it by (10, 20) picture pixels, doubled at zoom 2, puts the text at (110, 120).
    const QPoint from = window.view()->WidgetPointOf(QPoint(100, 100)) + QPoint(-8, -8);
    Drag(window.layoutOverlay(), from, from + QPoint(10, 20) * 2);
    ASSERT_EQ(Area(0, 1).topLeft(), QPoint(110, 120));
    // Columns 1 and 2 of the item's row in the item list must show the new X and Y.
    EXPECT_EQ(Row(main().ltvHoter, 1).mid(1, 2), (QStringList{"110", "120"}));
    // Position is compared exactly, so any restart of the tune or further rendering of it would
    // fail this check.
    EXPECT_EQ(main().Player()->Position(), position);
    EXPECT_EQ(main().Player()->PlayState(), 2);
    const QImage moved = preview().drawing();
    EXPECT_NE(moved, before);

    // What a full redraw shows.
    main().RefreshPage();
    // A full refresh must draw the same image, so the quick redraw after the move left nothing
    // out.
    EXPECT_EQ(preview().drawing(), moved);
}

TEST_F(LayoutModeTest, LinkMapShowsTheHandheldViewAndOpensIt)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    LinkMapWindow &map = *main().findChild<LinkMapWindow *>();
    map.resize(700, 700);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    // Fitting the whole book into the 700 x 700 window keeps each thumbnail narrower than the
    // 240-pixel screen, as checked below.
    map.view().fitWholeBook();

    const auto scaled = [this](int page, QSize size) {
        // Thumbnails are taken to be the handheld rendering scaled with its aspect kept and smooth
        // filtering, so the test can rebuild them exactly.
        return Fresh(page).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QImage thumbnail = map.scene().thumbnail(page);
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_LT(thumbnail.width(), 240);
        EXPECT_EQ(thumbnail, scaled(page, thumbnail.size()));
    }
    // An edit of a page's text shows in its thumbnail.
    HoterEntry item = *document().item(0, 1);
    item.Text = QStringLiteral("另一段文字 other");
    const QImage old = map.scene().thumbnail(0);
    document().editItem(0, 1, item);
    // The thumbnail must change on the edit and keep its earlier size.
    EXPECT_NE(map.scene().thumbnail(0), old);
    EXPECT_EQ(map.scene().thumbnail(0), scaled(0, old.size()));

    // A double click at the centre of page 2, mapped into the view, must select that page and open
    // the handheld view on it.
    QTest::mouseDClick(map.view().viewport(), Qt::LeftButton, {},
                       map.view().mapFromScene(map.scene().pageCenter(2)));
    EXPECT_EQ(document().selectedPage(), 2);
    frmHandheld *handheld = actions().handheldView();
    ASSERT_NE(handheld, nullptr);
    EXPECT_TRUE(handheld->isVisible());
    EXPECT_EQ(handheld->shownPage(), 2);
    EXPECT_EQ(handheld->view()->screenImage(), Fresh(2));
}

} // namespace
} // namespace lw
