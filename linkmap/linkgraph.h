#pragma once

#include "model/book.h"

#include <QList>

namespace lw {

// One arrow of the link map: every followable item of page `from` that leads to `target`,
// drawn once with their number.
struct LinkArrow
{
    int from = 0;
    int target = 0; // 0-based page; at or past the page count when the link leads outside
    int count = 0;
    bool dangling = false; // the target is not a page of the book: the build stops

    bool operator==(const LinkArrow &) const = default;
};

// One page of the link map and what it is marked with.
struct LinkNode
{
    bool reachable = false; // some chain of links from page 0 leads here (page 0 itself too)
    bool linksOut = false;  // at least one followable item leads to a page or outside
    bool dangling = false;  // at least one of its links leads outside the book
    bool selected = false;  // the page selected in the editor

    bool operator==(const LinkNode &) const = default;
};

// The book as a graph of pages and links. A link is an item the reader can follow on the
// handheld (an area with a point in it, as the cartridge keeps it) whose NextPageID names a
// target; NextPageID counts from 1, and 0 or less names none. Turning pages with L is no link.
struct LinkGraph
{
    QList<LinkNode> nodes;   // one per page, in book order
    QList<LinkArrow> arrows; // sorted by page, then target
    QList<int> missingTargets; // the distinct 0-based targets outside the book, ascending

    int pageCount() const { return int(nodes.size()); }
    // The arrows leaving a page (a slice of `arrows`).
    QList<LinkArrow> arrowsFrom(int page) const;

    bool operator==(const LinkGraph &) const = default;
};

// The arrows of one page, sorted by target; `pageCount` decides which are dangling.
QList<LinkArrow> PageArrows(const PageEntry &page, int pageIndex, int pageCount);

// The pages the editor lists (at most PageCount of them), their links and marks.
LinkGraph BuildLinkGraph(const Book &book, int selectedPage = -1);

// Fills in the marks that depend on the whole graph (reachability) or on the selection, after
// arrows were replaced page by page.
void MarkLinkGraph(LinkGraph &graph, int selectedPage);

} // namespace lw
