#pragma once
// Cartridge images for engine tests: the real MAIN and ZIMO resources and book data laid out by
// hand, so the engine can be tested without the cartridge builder.

#include "engine/logic/romview.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw::test {

// Where the book data starts in a cartridge image: behind the 385,932-byte glyph table.
constexpr uint32_t BookStart = 0x0808889C;

struct FixtureItem
{
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t target = 0;
    uint16_t color = 0;
    std::string text; // GBK bytes, at most 63
};

struct FixturePage
{
    uint32_t rasterOffset = 0;
    uint16_t music = 255;
    std::vector<FixtureItem> items;
};

struct FixtureBook
{
    uint16_t logoCount = 0;                      // as written; may differ from logos.size()
    std::vector<std::vector<uint16_t>> logos;    // 240 x 160 pixels each
    uint16_t pageCount = 0;                      // as written; may differ from pages.size()
    std::vector<FixturePage> pages;
    std::vector<uint8_t> rasterArea;             // raster records, as the page entries point into it
};

// A raster record: width, height, pixels.
std::vector<uint8_t> RasterRecord(uint16_t width, uint16_t height, const std::vector<uint16_t> &pixels);

// A 240 x 160 picture of one colour with a few bars, so that two logos never look alike.
std::vector<uint16_t> LogoPicture(int seed);

// A page entry as the page table holds it: raster offset, music, item count, item records.
std::vector<uint8_t> PageEntryBytes(const FixturePage &page);

// The bytes of the book data alone.
std::vector<uint8_t> BookData(const FixtureBook &book);

// MAIN + ZIMO + book data. Throws when a resource is missing.
std::vector<uint8_t> CartridgeImage(const FixtureBook &book);

// The engine's view of an image.
inline RomView View(const std::vector<uint8_t> &image)
{
    return RomView{image.data(), uint32_t(image.size())};
}

// The resources as bytes.
std::vector<uint8_t> MainImage();
std::vector<uint8_t> GlyphTable();

} // namespace lw::test
