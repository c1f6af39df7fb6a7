#pragma once

#include "model/book.h"

#include <QList>
#include <QString>

namespace lw {

// A text as the cartridge image has it, where the text field could not hold the item's own.
struct ShortenedText
{
    int page = 0; // 0-based
    int item = 0;
    QString text;

    bool operator==(const ShortenedText &) const = default;
};

// What a build tells of the book it was made from: where each page's raster record went and
// which texts the image holds shortened. A build never changes the book itself.
struct RomChanges
{
    QList<int32_t> romOffsets; // one per page of the book's page list
    QList<ShortenedText> shortenedTexts;
};

// Gives the book the RomOffset values and shortened texts of a build.
void ApplyRomChanges(Book &book, const RomChanges &changes);

} // namespace lw
