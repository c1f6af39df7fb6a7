/*
 * Lays a LinkGraph out with Graphviz's dot engine and reads back the page centres, the
 * missing-target centres, the bounding box and the edge routes in scene points with y downwards.
 * It makes one fixed-size box node per page and per missing target, and one edge per arrow. Past
 * maxLayeredArrows, edges between pages are made only for the breadth-first tree arrows. After dot
 * runs, every y is flipped against the top of the bounding box. The GVC context is released by its
 * unique_ptr on every return.
 */
#include "linkmap/linkmaplayout.h"

#include <graphviz/gvc.h>

#include <QByteArray>
#include <QSet>

#include <memory>

namespace lw {

namespace {

// Graphviz measures node sizes in inches while the scene uses points, so a 72 x 62 node becomes 1
// x 0.861 inches.
constexpr double PointsPerInch = 72.0;

struct GvcDeleter
{
    void operator()(GVC_t *gvc) const { gvFreeContext(gvc); }
};

// The "p" and "m" prefixes keep page nodes and missing nodes apart even when they have the same
// number.
QByteArray PageName(int page)
{
    return "p" + QByteArray::number(page);
}

QByteArray MissingName(int target)
{
    return "m" + QByteArray::number(target);
}

// agattr sets a graph-wide attribute default, and the C API takes char*, hence the const_casts.
void SetGraph(Agraph_t *g, const char *name, const QByteArray &value)
{
    agattr(g, AGRAPH, const_cast<char *>(name), const_cast<char *>(value.constData()));
}

void SetNodeDefault(Agraph_t *g, const char *name, const QByteArray &value)
{
    agattr(g, AGNODE, const_cast<char *>(name), const_cast<char *>(value.constData()));
}

// The arrows that first reach each page, breadth first from page 0: the tree that shapes the
// layers of a large book.
QSet<quint64> FirstArrows(const LinkGraph &graph)
{
    // Dangling arrows are left out here because their targets are not pages.
    QList<QList<int>> next(graph.pageCount());
    for (const LinkArrow &arrow : graph.arrows) {
        if (!arrow.dangling)
            next[arrow.from].append(arrow.target);
    }
    QSet<quint64> tree;
    // seen[0] below needs at least one page.
    if (graph.pageCount() == 0)
        return tree;
    QList<bool> seen(graph.pageCount(), false);
    QList<int> queue{0};
    seen[0] = true;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        for (int target : next[queue[i]]) {
            if (!seen[target]) {
                seen[target] = true;
                // Only the arrow that first reaches a target is kept, so every reached page other
                // than page 0 has exactly one tree arrow.
                tree.insert(ArrowKey(queue[i], target));
                queue.append(target);
            }
        }
    }
    return tree;
}

QPainterPath RouteOf(Agedge_t *edge, double top)
{
    QPainterPath path;
    const splines *spl = ED_spl(edge);
    // With no spline there is no route; the caller drops the empty path and the arrow is drawn
    // straight.
    if (!spl || spl->size < 1)
        return path;
    const bezier &b = spl->list[0];
    // Fewer than four points cannot form even one cubic segment.
    if (b.size < 4)
        return path;
    // Graphviz has y pointing up, so y is flipped against the top: with top 500, a point at y 480
    // ends up at 20.
    auto at = [top](pointf p) { return QPointF(p.x, top - p.y); };
    path.moveTo(at(b.list[0]));
    // A bezier is a start point followed by groups of three (two control points and an end). With
    // 7 points this loop makes two cubicTo calls, at i = 1 and i = 4.
    for (int i = 1; i + 2 < b.size; i += 3)
        path.cubicTo(at(b.list[i]), at(b.list[i + 1]), at(b.list[i + 2]));
    // eflag marks an arrow head whose tip ep lies beyond the last bezier point.
    if (b.eflag)
        path.lineTo(at(b.ep)); // the arrow head's tip
    return path;
}

} // namespace

LinkMapLayout LayOutLinkGraph(const LinkGraph &graph, const LinkMapLayoutOptions &options)
{
    LinkMapLayout layout;
    layout.nodeSize = options.nodeSize;
    // These lists are sized before any return, so callers can index them by page even when the
    // layout failed or the graph is empty.
    layout.pageCenters.resize(graph.pageCount());
    layout.missingCenters.resize(graph.missingTargets.size());
    if (graph.pageCount() == 0) {
        layout.ok = true;
        return layout;
    }

    // Graphviz reports only errors, not warnings.
    agseterr(AGERR); // warnings about a layout's compromises are no concern of the author
    const std::unique_ptr<GVC_t, GvcDeleter> gvc(gvContext());
    Agraph_t *g = agopen(const_cast<char *>("map"), Agdirected, nullptr);
    if (!gvc || !g) {
        layout.error = QStringLiteral("Graphviz could not start");
        return layout;
    }

    // With the default options, 2000 arrows are placed and layered but not routed, and 5000 arrows
    // are neither routed nor all used for layering.
    const bool route = graph.arrows.size() <= options.maxRoutedArrows;
    const bool everyArrowLayers = graph.arrows.size() <= options.maxLayeredArrows;
    SetGraph(g, "rankdir", "TB");
    SetGraph(g, "nodesep", "0.25");
    SetGraph(g, "ranksep", "0.5");
    // splines=none makes dot skip edge routing altogether.
    SetGraph(g, "splines", route ? "spline" : "none");
    if (!everyArrowLayers) {
        // In large graphs, mclimit and remincross cut the work dot spends reducing crossings.
        SetGraph(g, "mclimit", "0.2");
        SetGraph(g, "remincross", "false");
    }
    SetNodeDefault(g, "shape", "box");
    // A fixed size with an empty label makes every box exactly nodeSize, whatever its name.
    SetNodeDefault(g, "fixedsize", "true");
    SetNodeDefault(g, "label", "");
    SetNodeDefault(g, "width", QByteArray::number(options.nodeSize.width() / PointsPerInch));
    SetNodeDefault(g, "height", QByteArray::number(options.nodeSize.height() / PointsPerInch));

    // Nodes in book order: the layout's search for cycles starts at page 0, which heads the
    // map.
    QList<Agnode_t *> pages(graph.pageCount());
    for (int p = 0; p < graph.pageCount(); ++p)
        pages[p] = agnode(g, PageName(p).data(), 1);
    Agraph_t *top = agsubg(g, const_cast<char *>("top"), 1);
    // A rank=min subgraph holding page 0 puts page 0 on the top rank.
    agsafeset(top, const_cast<char *>("rank"), const_cast<char *>("min"), const_cast<char *>(""));
    agsubnode(top, pages[0], 1);

    QList<Agnode_t *> missing(graph.missingTargets.size());
    QHash<int, int> missingIndex;
    for (qsizetype i = 0; i < graph.missingTargets.size(); ++i) {
        missing[i] = agnode(g, MissingName(graph.missingTargets[i]).data(), 1);
        // missingIndex maps each target outside the book to the position of its node.
        missingIndex.insert(graph.missingTargets[i], int(i));
    }

    const QSet<quint64> tree = everyArrowLayers ? QSet<quint64>() : FirstArrows(graph);
    QList<std::pair<quint64, Agedge_t *>> edges;
    for (const LinkArrow &arrow : graph.arrows) {
        const quint64 key = ArrowKey(arrow.from, arrow.target);
        // Dangling arrows are always kept, so each missing node still has an edge that places it.
        if (!everyArrowLayers && !arrow.dangling && !tree.contains(key))
            continue;
        Agnode_t *to = arrow.dangling ? missing[missingIndex.value(arrow.target)]
                                      : pages[arrow.target];
        edges.append({key, agedge(g, pages[arrow.from], to, nullptr, 1)});
    }

    // On failure the graph is closed and `ok` stays false, with the error set.
    if (gvLayout(gvc.get(), g, "dot") != 0) {
        agclose(g);
        layout.error = QStringLiteral("Graphviz could not lay out the map");
        return layout;
    }
    const boxf bb = GD_bb(g);
    const double topY = bb.UR.y;
    // bounds starts at y 0 because all y values are measured down from bb.UR.y.
    layout.bounds = QRectF(bb.LL.x, 0, bb.UR.x - bb.LL.x, bb.UR.y - bb.LL.y);
    auto center = [topY](Agnode_t *n) { return QPointF(ND_coord(n).x, topY - ND_coord(n).y); };
    for (int p = 0; p < graph.pageCount(); ++p)
        layout.pageCenters[p] = center(pages[p]);
    for (qsizetype i = 0; i < missing.size(); ++i)
        layout.missingCenters[i] = center(missing[i]);
    // Routes are read only when the arrows were routed.
    if (route) {
        for (const auto &[key, edge] : edges) {
            QPainterPath path = RouteOf(edge, topY);
            if (!path.isEmpty())
                layout.routes.insert(key, path);
        }
    }
    // The layout data is freed before the graph it belongs to is closed.
    gvFreeLayout(gvc.get(), g);
    agclose(g);
    layout.ok = true;
    return layout;
}

} // namespace lw
