/*
 * Copies a build's results into the book, skipping offsets beyond the page count and shortened
 * texts whose page or item no longer exists.
 */
#include "model/romchanges.h"

namespace lw {

void ApplyRomChanges(Book &book, const RomChanges &changes)
{
    // Pages past the end of the offset list keep their current RomOffset.
    for (qsizetype i = 0; i < changes.romOffsets.size() && i < book.Pages.size(); ++i)
        book.Pages[i].RomOffset = changes.romOffsets[i];
    for (const ShortenedText &shortened : changes.shortenedTexts) {
        if (shortened.page >= 0 && shortened.page < book.Pages.size() && shortened.item >= 0
            && shortened.item < book.Pages[shortened.page].Hoters.size())
            book.Pages[shortened.page].Hoters[shortened.item].Text = shortened.text;
    }
}

} // namespace lw
