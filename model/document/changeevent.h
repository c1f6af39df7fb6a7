#pragma once

namespace lw {

// What one change of the editor document touched, so that a view refreshes only that.
// Pages and items are 0-based positions in the book model.
struct ChangeEvent
{
    enum class Kind {
        BookReplaced,    // another book opened, the book closed or reloaded
        PagesInserted,   // `count` pages from `page`
        PagesRemoved,    // `count` pages from `page`
        PagesChanged,    // the fields of `count` pages from `page`, not their items
        ItemsInserted,   // `count` items of `page` from `item`
        ItemsRemoved,    // `count` items of `page` from `item`
        ItemsChanged,    // `count` items of `page` from `item`
        BookChanged,     // several pages and items at once (a page deleted with its links kept)
        SelectionChanged,
        ModifiedChanged,
    };

    Kind kind = Kind::BookReplaced;
    int page = -1;
    int item = -1;
    int count = 0;
    // The author's command redraws the page and restarts its music afterwards (adding a blank
    // item, setting a music number and moving an item with the mouse do not).
    bool refreshesPage = true;
    // Positions changed without a page refresh (an item moved with the mouse): the preview draws
    // the page again, its music left playing.
    bool redrawsPreview = false;
};

} // namespace lw
