/*
 * Keeps item targets on the same pages across a page delete. Targets are 1-based page numbers
 * while page positions are 0-based, hence the +1 below.
 */
#include "model/pagelinks.h"

namespace lw {

QList<ItemRef> TargetsMovedByDelete(const Book &book, int page)
{
    const int64_t deleted = int64_t(page) + 1; // NextPageID counts from 1
    QList<ItemRef> moved;
    for (int p = 0; p < book.Pages.size(); ++p) {
        if (p == page)
            continue;
        const QList<HoterEntry> &items = book.Pages[p].Hoters;
        for (int i = 0; i < items.size(); ++i) {
            // Example: deleting position 2, which is number 3, lists items targeting 3 and above;
            // targets 1 and 2 keep their pages.
            if (items[i].NextPageID >= deleted)
                moved.append(ItemRef{p, i});
        }
    }
    return moved;
}

void DeletePageKeepingTargets(Book &book, int page)
{
    const int64_t deleted = int64_t(page) + 1;
    book.DeletePage(page);
    for (PageEntry &entry : book.Pages) {
        for (HoterEntry &item : entry.Hoters) {
            // A target equal to the deleted page's number keeps it, and so names the page that
            // moves into that place.
            if (item.NextPageID > deleted)
                --item.NextPageID;
        }
    }
}

} // namespace lw
