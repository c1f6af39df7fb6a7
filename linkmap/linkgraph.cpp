/*
 * Builds the link map's graph from a book. PageArrows groups the followable items of one page into
 * one arrow per target. BuildLinkGraph collects these arrows for every listed page, in page order,
 * and then MarkLinkGraph derives the node marks. MarkLinkGraph also runs on its own after single
 * pages had their arrows replaced, so it resets each node before computing the marks again.
 */
#include "linkmap/linkgraph.h"

#include "rom/itemlink.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace lw {

QList<LinkArrow> PageArrows(const PageEntry &page, int pageIndex, int pageCount)
{
    // A QMap keeps its keys ascending, so the arrows come out sorted by target.
    QMap<int, int> counts; // target -> items
    for (const HoterEntry &item : page.Hoters) {
        if (item.NextPageID <= 0 || !IsFollowableItem(item))
            continue;
        // NextPageID counts from 1, so NextPageID 3 becomes target 2.
        ++counts[item.NextPageID - 1];
    }
    QList<LinkArrow> arrows;
    arrows.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        arrows.append(LinkArrow{pageIndex, it.key(), it.value(), it.key() >= pageCount});
    return arrows;
}

QList<LinkArrow> LinkGraph::arrowsFrom(int page) const
{
    // Both binary searches depend on `arrows` being sorted by `from`.
    const auto first = std::lower_bound(arrows.cbegin(), arrows.cend(), page,
                                        [](const LinkArrow &a, int p) { return a.from < p; });
    const auto last = std::upper_bound(first, arrows.cend(), page,
                                       [](int p, const LinkArrow &a) { return p < a.from; });
    return QList<LinkArrow>(first, last);
}

LinkGraph BuildLinkGraph(const Book &book, int selectedPage)
{
    // A negative PageCount gives no pages, and a PageCount above Pages.size() is cut to the pages
    // that exist.
    const int pageCount = int(std::clamp<qsizetype>(book.PageCount, 0, book.Pages.size()));
    LinkGraph graph;
    graph.nodes.resize(pageCount);
    // Appending pages in order keeps `arrows` sorted by page and then by target, as arrowsFrom
    // needs.
    for (int p = 0; p < pageCount; ++p)
        graph.arrows.append(PageArrows(book.Pages[p], p, pageCount));
    MarkLinkGraph(graph, selectedPage);
    return graph;
}

void MarkLinkGraph(LinkGraph &graph, int selectedPage)
{
    const int pageCount = graph.pageCount();
    QList<QList<int>> next(pageCount);
    QSet<int> missing;
    // All marks are cleared, because a mark that no longer holds would otherwise stay set.
    for (LinkNode &node : graph.nodes)
        node = LinkNode{};
    for (const LinkArrow &arrow : graph.arrows) {
        LinkNode &node = graph.nodes[arrow.from];
        node.linksOut = true;
        if (arrow.dangling) {
            node.dangling = true;
            // Dangling targets are kept apart from the reachability lists, and the set drops
            // duplicates.
            missing.insert(arrow.target);
        } else {
            next[arrow.from].append(arrow.target);
        }
    }
    // Breadth first from page 0.
    if (pageCount > 0) {
        // The list serves as the breadth-first queue: `i` walks it while new pages are appended at
        // the end.
        QList<int> queue{0};
        graph.nodes[0].reachable = true;
        for (qsizetype i = 0; i < queue.size(); ++i) {
            // Only non-dangling targets are in `next`, so every index here is a page of the graph.
            for (int target : next[queue[i]]) {
                if (!graph.nodes[target].reachable) {
                    graph.nodes[target].reachable = true;
                    queue.append(target);
                }
            }
        }
    }
    // A selection out of range marks no page.
    if (selectedPage >= 0 && selectedPage < pageCount)
        graph.nodes[selectedPage].selected = true;
    // QSet has no order, so the targets are sorted afterwards.
    graph.missingTargets = QList<int>(missing.cbegin(), missing.cend());
    std::sort(graph.missingTargets.begin(), graph.missingTargets.end());
}

} // namespace lw
