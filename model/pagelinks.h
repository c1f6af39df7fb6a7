#pragma once

#include "model/book.h"

#include <QList>

namespace lw {

// An item of the book by its 0-based page and item positions.
struct ItemRef
{
    int page = 0;
    int item = 0;

    bool operator==(const ItemRef &) const = default;
};

// The items of the other pages whose NextPageID names page position `page` or a later one:
// the ones a plain delete of that page sends to other pages than before, as targets are
// positions that no delete renumbers.
QList<ItemRef> TargetsMovedByDelete(const Book &book, int page);

// Deletes page position `page` and keeps every other target on its page: targets of later pages
// count one lower. Targets of the deleted page itself are left as they were.
void DeletePageKeepingTargets(Book &book, int page);

} // namespace lw
