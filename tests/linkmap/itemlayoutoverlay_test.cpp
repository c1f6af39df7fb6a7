// Placing items with the mouse: drags move and resize by exact pixels, one undo step a drag,
// and the built image carries the new numbers.
#include "engine/common/booklayout.h"
#include "model/document/bookdocument.h"
#include "rom/makerom.h"
#include "tests/rom/romfixtures.h"
#include "tests/ui/editorfixture.h"
#include "ui/itemlayoutoverlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

namespace lw {
namespace {

constexpr int Zoom = 2;
const QPoint Offset(7, 5);

class ItemLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Book book;
        book.BookName = QStringLiteral("Layout");
        book.AddPage(QStringLiteral("a.png"));
        book.AddPage(QStringLiteral("a.png"));
        book.AppendHoter(0, 10, 20, 50, 30, 2, "0,0,0", "go");   // a link
        book.AppendHoter(0, 100, 100, 0, 0, 0, "255,0,0", "Hi"); // a text only
        mDocument.resetBook(book);
        mOverlay = std::make_unique<ItemLayoutOverlay>(mDocument);
        mOverlay->setPageTransform(Zoom, Offset);
        mOverlay->setPagePicture(test::SolidPicture(240, 160, qRgb(40, 90, 40)));
        mOverlay->resize(500, 340);
        mOverlay->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mOverlay.get()));
    }

    // The widget point at the centre of a page pixel's square.
    QPoint At(int x, int y) const
    {
        return mOverlay->pageToWidget(QPoint(x, y)) + QPoint(Zoom / 2, Zoom / 2);
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, at, mOverlay->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(mOverlay.get(), &event);
    }

    // Presses at `from`, moves there in steps of one widget pixel and releases.
    void Drag(QPoint from, QPoint to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        QPoint at = from;
        while (at != to) {
            at += QPoint((to.x() > at.x()) - (to.x() < at.x()), (to.y() > at.y()) - (to.y() < at.y()));
            Send(QEvent::MouseMove, at, Qt::LeftButton);
        }
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QRect Area(int item) const
    {
        const HoterEntry *entry = mDocument.item(0, item);
        return QRect(entry->X, entry->Y, entry->Width, entry->Height);
    }

    BookDocument mDocument;
    std::unique_ptr<ItemLayoutOverlay> mOverlay;
};

struct DragCase
{
    const char *name;
    int item;
    QPoint from;  // widget point, relative to the page pixel's centre in At()
    QPoint by;    // page pixels
    QRect result; // X, Y, Width, Height
};

TEST_F(ItemLayoutTest, DragsMoveAndResizeByWholePixelsInOneUndoStep)
{
    // The link is at (10, 20), 50 x 30: its edges lie at widget x 7 + 2 * 10 and 7 + 2 * 60.
    const DragCase cases[] = {
        {"body", 0, At(30, 30), {7, 3}, {17, 23, 50, 30}},
        {"body far up and left stops at 0", 0, At(30, 30), {-40, -40}, {0, 0, 50, 30}},
        {"right edge", 0, mOverlay->pageToWidget({60, 35}), {4, 0}, {10, 20, 54, 30}},
        {"left edge", 0, mOverlay->pageToWidget({10, 35}), {-3, 0}, {7, 20, 53, 30}},
        {"top edge", 0, mOverlay->pageToWidget({30, 20}), {0, 5}, {10, 25, 50, 25}},
        {"bottom right corner", 0, mOverlay->pageToWidget({60, 50}), {4, -6}, {10, 20, 54, 24}},
        {"top left corner", 0, mOverlay->pageToWidget({10, 20}), {2, 2}, {12, 22, 48, 28}},
        {"edges never cross", 0, mOverlay->pageToWidget({60, 35}), {-80, 0}, {10, 20, 1, 30}},
        {"text origin", 1, mOverlay->pageToWidget({100, 100}) - QPoint(8, 8), {5, -9},
         {105, 91, 0, 0}},
        {"text itself", 1, At(104, 104), {-1, 2}, {99, 102, 0, 0}},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect before = Area(c.item);
        const int steps = mDocument.undoStack()->index();
        Drag(c.from, c.from + c.by * Zoom);
        EXPECT_EQ(Area(c.item), c.result);
        EXPECT_EQ(mDocument.selectedItem(), c.item);
        EXPECT_EQ(mDocument.undoStack()->index(), steps + 1);
        mDocument.undoStack()->undo();
        EXPECT_EQ(Area(c.item), before);
    }
}

TEST_F(ItemLayoutTest, MovesAreAnnouncedWithoutRedrawingThePage)
{
    QList<ChangeEvent> events;
    QObject listening;
    QObject::connect(&mDocument, &BookDocument::changed, &listening,
                     [&events](const ChangeEvent &event) { events.append(event); });
    Drag(At(30, 30), At(30, 30) + QPoint(6, 0));
    ASSERT_FALSE(events.isEmpty());
    int moves = 0;
    for (const ChangeEvent &event : events) {
        if (event.kind == ChangeEvent::Kind::ItemsChanged) {
            ++moves;
            EXPECT_FALSE(event.refreshesPage);
            EXPECT_EQ(event.page, 0);
            EXPECT_EQ(event.item, 0);
        }
    }
    EXPECT_EQ(moves, 3); // each move of a whole page pixel shows at once
}

TEST_F(ItemLayoutTest, ClickSelectsAndTheSelectionIsWhatTheKeysMove)
{
    Send(QEvent::MouseButtonPress, At(101, 102), Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, At(101, 102), Qt::NoButton);
    EXPECT_EQ(mDocument.selectedItem(), 1);
    EXPECT_EQ(Area(1), QRect(100, 100, 0, 0)); // a click moves nothing

    mDocument.selectItem(0);
    EXPECT_EQ(mOverlay->hitAt(At(30, 30)).item, 0);
    QTest::keyClick(mOverlay.get(), Qt::Key_Right);
    QTest::keyClick(mOverlay.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(mOverlay.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Area(0), QRect(3, 28, 50, 30));
    QTest::keyClick(mOverlay.get(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(mOverlay.get(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(mOverlay.get(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(mOverlay.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Area(0), QRect(3, 0, 50, 30)); // never above the picture's top
    mDocument.undoStack()->undo();
    EXPECT_EQ(Area(0), QRect(3, 4, 50, 30));
}

TEST_F(ItemLayoutTest, TheSelectedItemIsTheHighlightedOne)
{
    const QColor selected(30, 100, 255), other(255, 210, 0);
    // A point on the link's top edge, inside the outline's width.
    const QPoint edge = mOverlay->pageToWidget({30, 20});
    mDocument.selectItem(0);
    QImage shown = mOverlay->grab().toImage();
    EXPECT_EQ(shown.pixelColor(edge), selected);
    mDocument.selectItem(1);
    shown = mOverlay->grab().toImage();
    EXPECT_EQ(shown.pixelColor(edge), other);
    EXPECT_EQ(shown.pixelColor(mOverlay->pageToWidget({100, 100}) - QPoint(8, 8)), selected);
}

TEST_F(ItemLayoutTest, ValuesStayWithinTheSixteenBitFields)
{
    mDocument.moveItem(0, 0, QRect(70000, -5, 65536, 2), mDocument.newDragNumber());
    EXPECT_EQ(Area(0), QRect(65535, 0, 65535, 2));
    // A move to where the item already is makes no undo step.
    const int steps = mDocument.undoStack()->index();
    mDocument.moveItem(0, 0, QRect(65535, 0, 65535, 2), mDocument.newDragNumber());
    EXPECT_EQ(mDocument.undoStack()->index(), steps);
}

TEST_F(ItemLayoutTest, TheBuiltImageCarriesTheNewNumbers)
{
    Drag(At(30, 30), At(30, 30) + QPoint(11, 3) * Zoom);
    Drag(mOverlay->pageToWidget({71, 53}), mOverlay->pageToWidget({71, 53}) + QPoint(9, 7) * Zoom);
    ASSERT_EQ(Area(0), QRect(21, 23, 59, 37));

    test::FakePictures pictures;
    pictures.Add("a.png", test::SolidRaster(240, 160, qRgb(1, 2, 3)));
    const RomBuild build = AssembleRom(mDocument.book(), test::FakeSources(), pictures.Converter());
    ASSERT_TRUE(build.ok) << build.reason.toStdString();
    // No logos (a count of 0), the page count, then page 1's entry header and its first item.
    const qsizetype item = layout::BookDataOffset + 2 + 2 + layout::PageEntryHeaderBytes;
    const auto field = [&](uint32_t offset) {
        return qFromLittleEndian<quint16>(build.image.constData() + item + offset);
    };
    EXPECT_EQ(field(layout::ItemX), 21);
    EXPECT_EQ(field(layout::ItemY), 23);
    EXPECT_EQ(field(layout::ItemWidth), 59);
    EXPECT_EQ(field(layout::ItemHeight), 37);
    EXPECT_EQ(field(layout::ItemTarget), 1);
}

using ItemLayoutInTheEditor = EditorTest;

// The item list and the preview follow a move at once; the preview draws the page again without
// its music (restarting it from its beginning is checked with the handheld view's layout mode).
TEST_F(ItemLayoutInTheEditor, ItemListAndPreviewFollow)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    ASSERT_EQ(Row(main().ltvHoter, 0).mid(1, 4),
              (QStringList{"10", "10", "50", "20"}));
    const QImage drawing = preview().drawing();

    ItemLayoutOverlay overlay(document());
    overlay.resize(240, 160);
    overlay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));
    const auto send = [&overlay](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, overlay.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&overlay, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(30, 20), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(33, 20), Qt::LeftButton);
    EXPECT_EQ(Row(main().ltvHoter, 0).mid(1, 4), (QStringList{"13", "10", "50", "20"}));
    send(QEvent::MouseMove, QPoint(33, 25), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(33, 25), Qt::NoButton);
    EXPECT_EQ(Row(main().ltvHoter, 0).mid(1, 4), (QStringList{"13", "15", "50", "20"}));
    const QImage moved = preview().drawing();
    EXPECT_NE(moved, drawing);
    main().RefreshPage();
    EXPECT_EQ(preview().drawing(), moved);
    document().undoStack()->undo();
    EXPECT_EQ(Row(main().ltvHoter, 0).mid(1, 4), (QStringList{"10", "10", "50", "20"}));
}

} // namespace
} // namespace lw
