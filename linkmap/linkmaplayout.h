#pragma once

#include "linkmap/linkgraph.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace lw {

// Where the link map puts its pages, computed by Graphviz's layered layout ("dot") from page 0
// down. Scene units are points, y downwards, the whole map inside `bounds`.
struct LinkMapLayout
{
    bool ok = false;
    QString error;
    QSizeF nodeSize;
    QList<QPointF> pageCenters;    // one per page of the graph
    QList<QPointF> missingCenters; // one per LinkGraph::missingTargets entry
    // The routes Graphviz drew, by ArrowKey; arrows without one are drawn straight.
    QHash<quint64, QPainterPath> routes;
    QRectF bounds;
};

struct LinkMapLayoutOptions
{
    QSizeF nodeSize{72, 62};
    // Routing every arrow of a large book costs seconds: beyond this many arrows only the
    // pages are placed and the arrows drawn straight.
    int maxRoutedArrows = 1500;
    // Beyond this many, only the arrows first reaching each page (breadth first from page 0)
    // shape the layers; the others would only slow the ordering down.
    int maxLayeredArrows = 4000;
};

// The key of the arrow from `from` to `target` in LinkMapLayout::routes.
constexpr quint64 ArrowKey(int from, int target)
{
    return quint64(uint32_t(from)) << 32 | uint32_t(target);
}

LinkMapLayout LayOutLinkGraph(const LinkGraph &graph, const LinkMapLayoutOptions &options = {});

} // namespace lw
