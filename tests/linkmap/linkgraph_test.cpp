// The link map's graph and layout for small books: arrows, counts and marks.
#include "linkmap/linkgraph.h"
#include "linkmap/linkmaplayout.h"

#include <QSet>

#include <gtest/gtest.h>

#include <initializer_list>

namespace lw {
namespace {

// An item for the map: a link area of 10 x 10 at (0, 0) unless said otherwise.
struct ItemSpec
{
    // The page the item links to, counted from 1 as the item stores it. The graph counts from 0,
    // so 2 here is an arrow to page 1, and 0 or less means no target.
    int32_t nextPageId;
    // Sizes are passed on as they are, so values past 16 bits test how the graph reads a size once
    // the field keeps only its low 16 bits.
    int32_t width = 10;
    int32_t height = 10;
};

// Builds one page per inner list, named page0.png, page1.png and so on, and adds each item at (0,
// 0) with its ItemSpec size and target.
Book BookOf(std::initializer_list<std::initializer_list<ItemSpec>> pages)
{
    Book book;
    book.BookName = QStringLiteral("Map");
    int p = 0;
    for (const auto &items : pages) {
        book.AddPage(QStringLiteral("page%1.png").arg(p));
        for (const ItemSpec &item : items)
            book.AppendHoter(p, 0, 0, item.width, item.height, item.nextPageId, "0,0,0", "x");
        ++p;
    }
    return book;
}

// Expected marks for a page: reached from page 0 through links, has at least one link out, and has
// a link to a page outside the book.
struct NodeMarks
{
    bool reachable;
    bool linksOut;
    bool dangling;
};

// One small book and the graph expected from it: arrows in order, marks for each page, and the
// missing target pages counted from 0.
struct GraphCase
{
    const char *name;
    Book book;
    QList<LinkArrow> arrows;
    QList<NodeMarks> nodes;
    QList<int> missing;
};

// Arrows are (from, target, count, dangling), pages and targets counted from 0.
const GraphCase GraphCases[] = {
    {"chain", BookOf({{{2}}, {{3}}, {}}),
     {{0, 1, 1, false}, {1, 2, 1, false}},
     {{true, true, false}, {true, true, false}, {true, false, false}},
     {}},
    {"cycle", BookOf({{{2}}, {{3}}, {{1}}}),
     {{0, 1, 1, false}, {1, 2, 1, false}, {2, 0, 1, false}},
     {{true, true, false}, {true, true, false}, {true, true, false}},
     {}},
    {"dangling link", BookOf({{{2}, {9}}, {}}),
     {{0, 1, 1, false}, {0, 8, 1, true}},
     {{true, true, true}, {true, false, false}},
     {8}},
    {"unreachable page", BookOf({{{2}}, {}, {{1}}}),
     {{0, 1, 1, false}, {2, 0, 1, false}},
     {{true, true, false}, {true, false, false}, {false, true, false}},
     {}},
    {"self link", BookOf({{{1}}, {{2}}}),
     {{0, 0, 1, false}, {1, 1, 1, false}},
     {{true, true, false}, {false, true, false}},
     {}},
    {"several items to one target", BookOf({{{2}, {3}, {2}, {2}}, {}, {{2}, {2}}}),
     {{0, 1, 3, false}, {0, 2, 1, false}, {2, 1, 2, false}},
     {{true, true, false}, {true, false, false}, {true, true, false}},
     {}},
    // Not followable on the handheld: no area, a zero side, a side that the 16-bit field
    // turns into 0 (65536); no target: 0 or less.
    {"items that are no links", BookOf({{{2, 0, 0}, {2, 10, 0}, {2, 65536, 10}, {0}, {-3}}, {}}),
     {},
     {{true, false, false}, {false, false, false}},
     {}},
    {"a width the field keeps as 1 is a link", BookOf({{{2, 65537, 1}}, {}}),
     {{0, 1, 1, false}},
     {{true, true, false}, {true, false, false}},
     {}},
};

// Arrows and missing targets are compared exactly, order included. In "several items to one
// target", page 0's three items to stored page 2 merge into the arrow (0, 1, 3), and its item to
// stored page 3 becomes (0, 2, 1). Without a selected page given, no node is marked selected.
TEST(LinkGraph, ArrowsAndMarksOfSmallBooks)
{
    for (const GraphCase &c : GraphCases) {
        SCOPED_TRACE(c.name);
        const LinkGraph graph = BuildLinkGraph(c.book);
        EXPECT_EQ(graph.arrows, c.arrows);
        EXPECT_EQ(graph.missingTargets, c.missing);
        // Uses ASSERT rather than EXPECT because the loop below indexes c.nodes by the graph's
        // page count.
        ASSERT_EQ(graph.pageCount(), c.nodes.size());
        for (int p = 0; p < graph.pageCount(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(graph.nodes[p].reachable, c.nodes[p].reachable);
            EXPECT_EQ(graph.nodes[p].linksOut, c.nodes[p].linksOut);
            EXPECT_EQ(graph.nodes[p].dangling, c.nodes[p].dangling);
            EXPECT_FALSE(graph.nodes[p].selected);
        }
    }
}

TEST(LinkGraph, SelectedPageAndPagesPastTheCount)
{
    Book book = BookOf({{{2}}, {{3}}, {}});
    // Only the selected page's node carries the flag; a page number past the end, 7 in a
    // three-page book, selects no node.
    EXPECT_TRUE(BuildLinkGraph(book, 1).nodes[1].selected);
    EXPECT_FALSE(BuildLinkGraph(book, 1).nodes[0].selected);
    EXPECT_FALSE(BuildLinkGraph(book, 7).nodes.contains(LinkNode{true, true, false, true}));

    // A damaged count: only PageCount pages are the book's; a link to page 3 leads outside.
    book.PageCount = 2;
    // With PageCount lowered to 2, the third page's items are ignored, so page 1's link to stored
    // page 3 becomes a dangling arrow to page 2.
    const LinkGraph graph = BuildLinkGraph(book);
    EXPECT_EQ(graph.pageCount(), 2);
    EXPECT_EQ(graph.arrows, (QList<LinkArrow>{{0, 1, 1, false}, {1, 2, 1, true}}));
    // A negative count gives a graph with no pages rather than a failure.
    book.PageCount = -1;
    EXPECT_EQ(BuildLinkGraph(book).pageCount(), 0);
}

TEST(LinkGraph, ArrowsFromOnePage)
{
    // arrowsFrom picks out the arrows that start at one page, as the graph lists them, and returns
    // nothing for a page without links.
    const LinkGraph graph = BuildLinkGraph(BookOf({{{2}, {3}}, {}, {{1}, {2}}}));
    EXPECT_EQ(graph.arrowsFrom(0), (QList<LinkArrow>{{0, 1, 1, false}, {0, 2, 1, false}}));
    EXPECT_TRUE(graph.arrowsFrom(1).isEmpty());
    EXPECT_EQ(graph.arrowsFrom(2), (QList<LinkArrow>{{2, 0, 1, false}, {2, 1, 1, false}}));
}

// For every case, the layout must succeed and give each page and each missing target a centre
// inside the bounds. No two centres may share a point, and page 0 must lie no lower than any other
// page.
TEST(LinkMapLayout, PlacesEveryPageApartWithPageZeroOnTop)
{
    for (const GraphCase &c : GraphCases) {
        SCOPED_TRACE(c.name);
        const LinkGraph graph = BuildLinkGraph(c.book);
        const LinkMapLayout layout = LayOutLinkGraph(graph);
        ASSERT_TRUE(layout.ok) << layout.error.toStdString();
        ASSERT_EQ(layout.pageCenters.size(), graph.pageCount());
        ASSERT_EQ(layout.missingCenters.size(), graph.missingTargets.size());
        // Centres are stored as pairs so that two equal points collapse in the set, and the size
        // check below catches them.
        QSet<std::pair<qreal, qreal>> seen;
        for (const QPointF &centre : layout.pageCenters + layout.missingCenters) {
            EXPECT_TRUE(layout.bounds.contains(centre));
            seen.insert({centre.x(), centre.y()});
        }
        EXPECT_EQ(seen.size(), layout.pageCenters.size() + layout.missingCenters.size());
        for (const QPointF &centre : layout.pageCenters)
            EXPECT_LE(layout.pageCenters[0].y(), centre.y());
        // Small books get the routes Graphviz drew, ending at their target.
        for (const LinkArrow &arrow : graph.arrows) {
            // Routes are keyed by start page and target, one per merged arrow. Each route must end
            // within one node width of its target's centre, or of the missing target's centre when
            // the arrow dangles.
            const QPainterPath route = layout.routes.value(ArrowKey(arrow.from, arrow.target));
            ASSERT_FALSE(route.isEmpty());
            // A dangling arrow's target is a page number, not a page in the layout, so its centre
            // is found by its position in missingTargets.
            const QPointF target = arrow.dangling
                                       ? layout.missingCenters[graph.missingTargets.indexOf(
                                             arrow.target)]
                                       : layout.pageCenters[arrow.target];
            EXPECT_LE(QLineF(route.pointAtPercent(1), target).length(),
                      layout.nodeSize.width());
        }
    }
}

// Each arrow of a chain starts a new layer, so page 0 sits above page 1 and page 1 above page 2.
TEST(LinkMapLayout, ChainGoesDownOneLayerAPage)
{
    const LinkMapLayout layout = LayOutLinkGraph(BuildLinkGraph(BookOf({{{2}}, {{3}}, {}})));
    ASSERT_TRUE(layout.ok);
    EXPECT_LT(layout.pageCenters[0].y(), layout.pageCenters[1].y());
    EXPECT_LT(layout.pageCenters[1].y(), layout.pageCenters[2].y());
}

// A large book's way: no routes, and only the arrows first reaching each page make the layers.
TEST(LinkMapLayout, LargeBookWayPlacesEveryPageWithoutRoutes)
{
    // Limits of 0 routed and 0 layered arrows force the large-book way on every small case.
    LinkMapLayoutOptions large;
    large.maxRoutedArrows = 0;
    large.maxLayeredArrows = 0;
    for (const GraphCase &c : GraphCases) {
        SCOPED_TRACE(c.name);
        const LinkGraph graph = BuildLinkGraph(c.book);
        const LinkMapLayout layout = LayOutLinkGraph(graph, large);
        ASSERT_TRUE(layout.ok);
        // Here no routes are drawn at all, yet the centres must still all differ; the bounds are
        // not checked on this path.
        EXPECT_TRUE(layout.routes.isEmpty());
        QSet<std::pair<qreal, qreal>> seen;
        for (const QPointF &centre : layout.pageCenters + layout.missingCenters)
            seen.insert({centre.x(), centre.y()});
        EXPECT_EQ(seen.size(), layout.pageCenters.size() + layout.missingCenters.size());
    }
    // The chain still goes down a layer a page: its arrows are the first to reach each page.
    const LinkMapLayout chain = LayOutLinkGraph(BuildLinkGraph(GraphCases[0].book), large);
    EXPECT_LT(chain.pageCenters[0].y(), chain.pageCenters[1].y());
    EXPECT_LT(chain.pageCenters[1].y(), chain.pageCenters[2].y());
}

TEST(LinkMapLayout, EmptyBook)
{
    // A default Book has no pages; laying it out still succeeds and gives no centres.
    const LinkMapLayout layout = LayOutLinkGraph(BuildLinkGraph(Book()));
    EXPECT_TRUE(layout.ok);
    EXPECT_TRUE(layout.pageCenters.isEmpty());
}

} // namespace
} // namespace lw
