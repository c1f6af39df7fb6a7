#pragma once
// The book index example: one logo and two pages of one and no items, behind a 385,932-byte
// glyph table.

#include "engine/logic/bookindex.h"
#include "tests/engine/bookfixture.h"

#include <gtest/gtest.h>

namespace lw::test {

inline FixtureBook WorkedExampleBook()
{
    FixtureBook book;
    book.logoCount = 1;
    book.logos = {LogoPicture(1)};
    book.pageCount = 2;
    book.pages.resize(2);
    book.pages[0].items.push_back(FixtureItem{10, 20, 30, 12, 1, 0x001F, "AB"});
    book.rasterArea = RasterRecord(2, 1, {0x7FFF, 0x001F});
    return book;
}

inline void ExpectWorkedExampleIndex(const BookIndex &index)
{
    EXPECT_EQ(index.LogoCount, 1);
    EXPECT_EQ(index.LogoTable[0], 0x0808889Eu);
    EXPECT_EQ(index.PageCount, 2);
    EXPECT_EQ(index.PageTable[0], 0x0809B4A0u) << "behind the page count at 0x0809B49E";
    EXPECT_EQ(index.PageTable[1], 0x0809B4F4u) << "entry 0 is 84 bytes";
    EXPECT_EQ(index.RasterBase, 0x0809B4FCu) << "entry 1 is 8 bytes";
}

} // namespace lw::test
