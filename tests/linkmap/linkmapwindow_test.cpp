// The link map window on a document: clicks select pages, edits redraw the map, exports write
// readable files, and the page list opens it.
#include "linkmap/linkmapscene.h"
#include "linkmap/linkmapview.h"
#include "model/document/bookdocument.h"
#include "tests/support/pictures.h"
#include "tests/ui/editorfixture.h"
#include "ui/linkmapwindow.h"

#include <QAction>
#include <QImage>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace lw {
namespace {

// Pages 1 -> 2 -> 3, page 3 back to 1 twice, and page 4 reached by no link.
Book FourPages()
{
    // The picture paths point into /nowhere; only the four links shape the map.
    Book book;
    book.BookName = QStringLiteral("Map");
    for (int p = 0; p < 4; ++p)
        book.AddPage(QStringLiteral("/nowhere/page%1.png").arg(p));
    // NextPageID counts from 1. The four links therefore give arrows 0 -> 1 and 1 -> 2, and two
    // items from page 2 back to page 0 that the graph merges into one arrow with a count of 2.
    book.AppendHoter(0, 10, 10, 40, 20, 2, "0,0,0", "next");
    book.AppendHoter(1, 10, 10, 40, 20, 3, "0,0,0", "next");
    book.AppendHoter(2, 10, 10, 40, 20, 1, "0,0,0", "back");
    book.AppendHoter(2, 10, 40, 40, 20, 1, "0,0,0", "back again");
    return book;
}

class LinkMapWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document holds the book before the window is built, so the scene starts from its
        // graph. The fit runs after the window is shown at 700 x 700, so it is made for that size.
        mDocument.resetBook(FourPages());
        mWindow = std::make_unique<LinkMapWindow>(mDocument);
        mWindow->resize(700, 700);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        mWindow->view().fitWholeBook();
    }

    // Maps a page's centre from scene coordinates to the view's coordinates, where the mouse
    // clicks are sent.
    QPoint PagePoint(int page)
    {
        return mWindow->view().mapFromScene(mWindow->scene().pageCenter(page));
    }

    BookDocument mDocument;
    std::unique_ptr<LinkMapWindow> mWindow;
};

// Page 0 starts selected. A click on page 2 selects it in the document and moves the mark there,
// and a double click emits openHandheldView with the page clicked.
TEST_F(LinkMapWindowTest, ClickSelectsThePageAndDoubleClickAsksForItsHandheldView)
{
    const LinkMapScene &scene = mWindow->scene();
    ASSERT_EQ(scene.graph().pageCount(), 4);
    EXPECT_TRUE(scene.graph().nodes[0].selected);

    QWidget *viewport = mWindow->view().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, PagePoint(2));
    EXPECT_EQ(mDocument.selectedPage(), 2);
    EXPECT_TRUE(scene.graph().nodes[2].selected);
    EXPECT_FALSE(scene.graph().nodes[0].selected);

    QSignalSpy opened(mWindow.get(), &LinkMapWindow::openHandheldView);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, PagePoint(3));
    ASSERT_EQ(opened.size(), 1);
    // The signal's first argument is the page counted from 0, here 3 for the fourth page.
    EXPECT_EQ(opened.front().front().toInt(), 3);

    // Selecting in the editor moves the mark.
    mDocument.selectPage(1);
    EXPECT_TRUE(scene.graph().nodes[1].selected);
    EXPECT_FALSE(scene.graph().nodes[3].selected);
}

TEST_F(LinkMapWindowTest, FollowsEditsWithoutReopening)
{
    const LinkMapScene &scene = mWindow->scene();
    EXPECT_FALSE(scene.graph().nodes[3].reachable);

    // Changing page 1's link from stored 3 to 4 sends it to page 3. Page 3 becomes reachable, and
    // page 2, reached only through that link, no longer is.
    HoterEntry link = *mDocument.item(1, 0);
    link.NextPageID = 4;
    mDocument.editItem(1, 0, link);
    // The scene's graph must equal a fresh build from the document's book and selection, so
    // nothing stale is left after an edit.
    EXPECT_EQ(scene.graph(), BuildLinkGraph(mDocument.book(), mDocument.selectedPage()));
    EXPECT_TRUE(scene.graph().nodes[3].reachable);
    EXPECT_FALSE(scene.graph().nodes[2].reachable);

    mDocument.addPage(QStringLiteral("/nowhere/new.png"));
    EXPECT_EQ(scene.graph().pageCount(), 5);
    // The two undos take back the added page and then the link edit, and the graph returns to the
    // original book's.
    mDocument.undoStack()->undo();
    mDocument.undoStack()->undo();
    EXPECT_EQ(scene.graph(), BuildLinkGraph(FourPages(), mDocument.selectedPage()));
}

// The large-book path: pages stay, only the edited page's arrows and the marks change.
TEST_F(LinkMapWindowTest, PageByPageUpdateGivesTheSameGraphAsAFreshOne)
{
    LinkMapScene &scene = mWindow->scene();
    const QPointF before = scene.pageCenter(3);
    Book book = FourPages();
    book.Pages[1].Hoters[0].NextPageID = 9; // outside the book
    book.AppendHoter(3, 0, 0, 5, 5, 4, "0,0,0", "self");
    // updatePages gets the changed book, the pages whose items changed (1 and 3) and the selected
    // page. The graph must match a fresh build, and page 3's centre must not move. Stored target 9
    // shows up as missing page 8, and the new item on page 3 with target 4 is a link to itself.
    scene.updatePages(book, {1, 3}, 3);
    EXPECT_EQ(scene.graph(), BuildLinkGraph(book, 3));
    EXPECT_EQ(scene.pageCenter(3), before);
    EXPECT_EQ(scene.graph().missingTargets, QList<int>{8});
}

TEST_F(LinkMapWindowTest, ExportsReadablePngAndSvg)
{
    QTemporaryDir dir;
    QString path;
    // The chooser returns whatever path holds at the time of the call, so one chooser serves all
    // three exports; an empty path acts as a cancel.
    mWindow->setExportPathChooser([&path](const QString &) { return path; });

    path = dir.filePath("map.png");
    ASSERT_TRUE(mWindow->exportAs(QStringLiteral("PNG")));
    const QImage png(path);
    ASSERT_FALSE(png.isNull());
    const QRectF map = mWindow->scene().mapRect();
    // The PNG's size is the map rectangle rounded up to whole pixels.
    EXPECT_EQ(png.size(), QSize(int(std::ceil(map.width())), int(std::ceil(map.height()))));
    // The selected page's frame is drawn in its colour somewhere.
    bool blue = false;
    // Stops at the first pixel in the selection colour; page 0 has been selected since the window
    // opened.
    for (int y = 0; y < png.height() && !blue; ++y) {
        for (int x = 0; x < png.width() && !blue; ++x)
            blue = png.pixel(x, y) == qRgb(30, 100, 255);
    }
    EXPECT_TRUE(blue);

    path = dir.filePath("map.svg");
    ASSERT_TRUE(mWindow->exportAs(QStringLiteral("SVG")));
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF().size(), map.size());

    path.clear(); // cancelled
    EXPECT_FALSE(mWindow->exportAs(QStringLiteral("SVG")));
}

// Reports whether any pixel exactly equals the colour, stopping at the first match.
bool Shows(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// A new picture for page 0 must replace its thumbnail in the next render: red shows first, then
// blue with no red left.
TEST_F(LinkMapWindowTest, ThumbnailsShowThePicturesAndFollowANewOne)
{
    QTemporaryDir dir;
    const QString red = test::SavePicture(test::SolidPicture(240, 160, qRgb(255, 0, 0)),
                                          dir.filePath("red.png"));
    const QString blue = test::SavePicture(test::SolidPicture(240, 160, qRgb(0, 0, 255)),
                                           dir.filePath("blue.png"));
    mDocument.setPagePicture(0, red);
    EXPECT_TRUE(Shows(mWindow->scene().renderImage(), qRgb(255, 0, 0)));
    mDocument.setPagePicture(0, blue);
    const QImage after = mWindow->scene().renderImage();
    EXPECT_TRUE(Shows(after, qRgb(0, 0, 255)));
    EXPECT_FALSE(Shows(after, qRgb(255, 0, 0)));
}

TEST_F(LinkMapWindowTest, ProvidedThumbnailsAreMadeOncePerPage)
{
    QList<int> asked;
    // The provider records each page it is asked for. After two renders each of the four pages
    // appears exactly once, so thumbnails are made once and then reused.
    mWindow->setThumbnailProvider([&asked](int page) {
        asked.append(page);
        return test::SolidPicture(240, 160, qRgb(0, 200, 0));
    });
    EXPECT_TRUE(Shows(mWindow->scene().renderImage(), qRgb(0, 200, 0)));
    mWindow->scene().renderImage();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (QList<int>{0, 1, 2, 3}));
    // Resets the provider, whose lambda holds a reference to the local list.
    mWindow->setThumbnailProvider({});
}

TEST_F(LinkMapWindowTest, WheelAndKeysZoomAndPan)
{
    LinkMapView &view = mWindow->view();
    // Plus and Minus scale the fitted zoom by 1.25 in each direction. Right pans the view to the
    // right, and 0 returns to the fitted zoom.
    const qreal fitted = view.zoom();
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_NEAR(view.zoom(), fitted * 1.25, 1e-9);
    QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_NEAR(view.zoom(), fitted, 1e-9);
    // Zooms in three steps before the pan, so that the view shows only part of the map.
    QTest::keyClick(&view, Qt::Key_Plus);
    QTest::keyClick(&view, Qt::Key_Plus);
    QTest::keyClick(&view, Qt::Key_Plus);
    const QPointF centre = view.mapToScene(view.viewport()->rect().center());
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_GT(view.mapToScene(view.viewport()->rect().center()).x(), centre.x());
    QTest::keyClick(&view, Qt::Key_0);
    EXPECT_NEAR(view.zoom(), fitted, 1e-9);
}

using LinkMapFromPageList = EditorTest;

// The page list must carry an action named actionLinkMap and show its actions as a context menu.
// The map window already exists, hidden, as a child of the main window; triggering the action
// shows it with the graph of the open book.
TEST_F(LinkMapFromPageList, PageListActionOpensTheMapOfTheOpenBook)
{
    WriteBook(StoryBook());
    OpenBook(QStringLiteral("Story"));
    QAction *open = nullptr;
    for (QAction *action : main().ltvPage->actions()) {
        if (action->objectName() == QLatin1StringView("actionLinkMap"))
            open = action;
    }
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(main().ltvPage->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto *map = main().findChild<LinkMapWindow *>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isVisible());
    open->trigger();
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->scene().graph(), BuildLinkGraph(book(), document().selectedPage()));
    EXPECT_EQ(map->scene().graph().arrows.size(), 2); // 1 -> 3 and 3 -> 1
    map->close();
}

} // namespace
} // namespace lw
