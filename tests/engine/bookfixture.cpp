/*
 * Builds cartridge images for engine tests from little-endian records. RasterRecord and
 * PageEntryBytes make the pieces. BookData writes the logo count, logo pixels, page count, page
 * entries and raster area in that order, and CartridgeImage puts the MAIN and ZIMO resources in
 * front. The counts are written as given, not taken from the vectors, so tests can build books
 * whose counts disagree with what follows.
 */
#include "tests/engine/bookfixture.h"

#include "platform/resources.h"

#include <stdexcept>

namespace lw::test {

namespace {

// Low byte first.
void Put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<uint8_t> &out, uint32_t v)
{
    Put16(out, uint16_t(v));
    Put16(out, uint16_t(v >> 16));
}

// Throws so a missing resource stops the test instead of building a short image.
std::vector<uint8_t> Resource(const char *name)
{
    const std::optional<QByteArray> bytes = LoadResource(QString::fromLatin1(name));
    if (!bytes)
        throw std::runtime_error(std::string("resource missing: ") + name);
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

} // namespace

std::vector<uint8_t> RasterRecord(uint16_t width, uint16_t height, const std::vector<uint16_t> &pixels)
{
    std::vector<uint8_t> out;
    Put16(out, width);
    Put16(out, height);
    for (const uint16_t p : pixels)
        Put16(out, p);
    return out;
}

std::vector<uint16_t> LogoPicture(int seed)
{
    std::vector<uint16_t> pixels(240 * 160);
    // The base colour is masked to 15 bits. Seed 1 gives 0x1778, and the bar tiles take its
    // inverse 0x0887.
    const uint16_t base = uint16_t((seed * 0x1357 + 0x0421) & 0x7FFF);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            pixels[y * 240 + x] = (x / 16 + y / 16 + seed) % 3 == 0 ? uint16_t(base ^ 0x7FFF) : base;
    return pixels;
}

std::vector<uint8_t> PageEntryBytes(const FixturePage &page)
{
    std::vector<uint8_t> out;
    Put32(out, page.rasterOffset);
    Put16(out, page.music);
    // Unlike the book counts, the item count always follows the vector.
    Put16(out, uint16_t(page.items.size()));
    for (const FixtureItem &item : page.items) {
        Put16(out, item.x);
        Put16(out, item.y);
        Put16(out, item.width);
        Put16(out, item.height);
        Put16(out, item.target);
        Put16(out, item.color);
        // Cut to 63 bytes and zero-padded to 64, so each item record is 76 bytes and its text
        // always ends in a zero.
        std::string text = item.text.substr(0, 63);
        text.resize(64, '\0');
        out.insert(out.end(), text.begin(), text.end());
    }
    return out;
}

std::vector<uint8_t> BookData(const FixtureBook &book)
{
    std::vector<uint8_t> out;
    Put16(out, book.logoCount);
    // Every logo in the vector is written, whatever logoCount says.
    for (const auto &logo : book.logos)
        for (const uint16_t p : logo)
            Put16(out, p);
    Put16(out, book.pageCount);
    for (const FixturePage &page : book.pages) {
        const std::vector<uint8_t> entry = PageEntryBytes(page);
        out.insert(out.end(), entry.begin(), entry.end());
    }
    // Copied raw; each page's rasterOffset is expected to point into this area.
    out.insert(out.end(), book.rasterArea.begin(), book.rasterArea.end());
    return out;
}

std::vector<uint8_t> MainImage()
{
    return Resource("MAIN");
}

std::vector<uint8_t> GlyphTable()
{
    return Resource("ZIMO");
}

std::vector<uint8_t> CartridgeImage(const FixtureBook &book)
{
    std::vector<uint8_t> image = MainImage();
    const std::vector<uint8_t> glyphs = GlyphTable();
    image.insert(image.end(), glyphs.begin(), glyphs.end());
    const std::vector<uint8_t> data = BookData(book);
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

} // namespace lw::test
