/*
 * Runs one page of the handheld on the host and shows it. Load lays the encoded page out as a
 * one-page book, runs the engine's page preparation with HostPageCopyWriter filling mCopy, then
 * places the picture and hit-tests the pointer. Scroll and ScrollTo step the engine's scroll one
 * pixel at a time and hit-test again. Screen composes the page copy and the pointer sprite into
 * 240 x 160 BGR555 values, which HandheldScreenImage expands to RGB32. mPage, mCopy and mVars are
 * the state these calls share, and all of them read what Load last set.
 */
#include "handheld/handheldscreen.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "engine/common/textdraw.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/pagelayout.h"
#include "engine/logic/pagepreparation.h"
#include "engine/logic/pointersprite.h"
#include "engine/logic/romview.h"

#include <cstring>
#include <memory>

namespace lw {

namespace {

RomView PageRom(const HandheldPage &page)
{
    // The view points into the page's own bytes without copying them, so it is only usable while
    // that QByteArray is unchanged.
    return RomView{reinterpret_cast<const uint8_t *>(page.data.constData()),
                   uint32_t(page.data.size())};
}

// The page copy writes of the engine's page preparation, into a copy in host memory.
struct HostPageCopyWriter
{
    const RomView &rom;
    const uint8_t *glyphTable;
    std::vector<uint16_t> &copy;

    void CopyRaster(uint32_t romAddress, uint32_t offset, uint32_t bytes)
    {
        // `offset` and `bytes` count bytes while the vector holds halfwords, so it grows to
        // (offset + bytes) / 2 elements: offset 4 with 9600 bytes needs 4802.
        if (copy.size() * 2 < offset + bytes)
            copy.resize((offset + bytes) / 2);
        std::memcpy(reinterpret_cast<uint8_t *>(copy.data()) + offset, rom.Pointer(romAddress),
                    bytes);
    }

    // These are the two halfwords that ComposeHandheldScreen reads as width and height; Load gives
    // the copy at least two elements before preparation writes here.
    void WriteRasterHeader(uint32_t width, uint32_t height)
    {
        copy[0] = uint16_t(width);
        copy[1] = uint16_t(height);
    }

    void DrawItemText(uint32_t item)
    {
        if (glyphTable) // without a glyph table the texts cannot be drawn; the picture shows
            lw::DrawItemText(copy.data(), rom.Pointer(item), glyphTable);
    }
};

// The two pointer images and the palette, made once.
struct PointerAssets
{
    PointerImage arrow = MakePointerImage(ArrowDrawing);
    PointerImage hand = MakePointerImage(HandDrawing);
    PointerPalette palette = MakePointerPalette();
};

const PointerAssets &Pointers()
{
    // A function-local static, built on the first call and shared by every screen afterwards.
    static const PointerAssets assets;
    return assets;
}

} // namespace

std::vector<uint16_t> ComposeHandheldScreen(const uint16_t *pageCopy, const EngineVars &vars)
{
    // The screen starts all zero (black), and anything the blit does not cover stays that way.
    std::vector<uint16_t> screen(size_t(HandheldScreenWidth * HandheldScreenHeight), 0);
    const uint32_t width = pageCopy[0];
    BlitArgs blit = ViewBlitArgs(vars);
    // When ClipBlit returns false, no picture pixel is copied and only the pointer is drawn.
    if (ClipBlit(blit, width, pageCopy[1])) {
        // Pixels begin right after the raster header; dividing by 2 turns its byte count into
        // halfwords.
        const uint16_t *pixels = pageCopy + layout::RasterHeaderBytes / 2;
        for (int32_t r = 0; r < blit.h; ++r) {
            // Rows of the picture are `width` halfwords apart, and the clipped source origin is
            // added to each row.
            const uint16_t *src = pixels + size_t(blit.srcY + r) * width + size_t(blit.srcX);
            uint16_t *dst = screen.data() + (blit.dstY + r) * HandheldScreenWidth + blit.dstX;
            for (int32_t c = 0; c < blit.w; ++c)
                dst[c] = src[c] & 0x7FFF;
        }
    }

    // The sprite in front, wrapping at the edges of its 9-bit and 8-bit coordinates.
    const SpriteAttributes attributes = PointerAttributes(vars);
    const PointerImage &image = attributes.attr2 == HandTile ? Pointers().hand : Pointers().arrow;
    for (int r = 0; r < PointerHeight; ++r) {
        // y wraps within 8 bits: with attr0 y at 250, rows 0 to 5 land on 250 to 255 and are
        // skipped, and row 10 lands on 4.
        const int y = ((attributes.attr0 & 0xFF) + r) & 0xFF;
        if (y >= HandheldScreenHeight)
            continue;
        for (int c = 0; c < PointerWidth; ++c) {
            const uint8_t value = image.bytes[PointerPixelOffset(c, r)];
            // x wraps within 9 bits: attr1 x 508 plus column 6 gives 514 & 511 = 2.
            const int x = ((attributes.attr1 & 0x1FF) + c) & 0x1FF;
            // Transparent pointer pixels leave the picture pixel below them in place.
            if (value != PointerTransparent && x < HandheldScreenWidth)
                screen[size_t(y * HandheldScreenWidth + x)] = Pointers().palette.entries[value] & 0x7FFF;
        }
    }
    return screen;
}

QImage HandheldScreenImage(const std::vector<uint16_t> &screen)
{
    QImage image(HandheldScreenWidth, HandheldScreenHeight, QImage::Format_RGB32);
    // This stretches 5 bits to 8 by repeating the top bits: 31 becomes 248 | 7 = 255, and 16
    // becomes 128 | 4 = 132.
    const auto expand = [](uint32_t v) { return (v << 3) | (v >> 2); };
    for (int y = 0; y < HandheldScreenHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < HandheldScreenWidth; ++x) {
            const uint16_t c = screen[size_t(y * HandheldScreenWidth + x)];
            // In BGR555 red is the low 5 bits, green the next 5 and blue the 5 above them.
            line[x] = qRgb(int(expand(c & 31)), int(expand((c >> 5) & 31)),
                           int(expand((c >> 10) & 31)));
        }
    }
    return image;
}

void HandheldScreen::Load(const HandheldPage &page, QByteArrayView glyphTable)
{
    // The page is kept because the RomView built here, and every later hit test in Scroll, read
    // from mPage.data.
    mPage = page;
    const RomView rom = PageRom(mPage);
    // A book of this one page: its entry at the start, the raster area right behind it.
    auto index = std::make_unique<BookIndex>();
    index->PageCount = 1;
    // Page 0's entry sits at the cartridge base, and its raster area begins right after the
    // entry's bytes.
    index->PageTable[0] = layout::CartridgeBase;
    index->RasterBase = layout::CartridgeBase + uint32_t(mPage.entryBytes);

    // Before preparation writes, the copy is reset to a zeroed two-halfword header.
    mCopy.assign(2, 0);
    PagePreparation preparation;
    BeginPreparation(preparation, *index, rom, 0);
    // The table is used only if it holds its header and the length it declares fits in the bytes
    // given; otherwise the writer gets null and the texts are skipped.
    const bool tableWhole = glyphTable.size() >= qsizetype(glyphs::GlyphDataOffset)
        && qsizetype(glyphs::ReadTableLength(reinterpret_cast<const uint8_t *>(glyphTable.data())))
               <= glyphTable.size();
    HostPageCopyWriter writer{
        rom, tableWhole ? reinterpret_cast<const uint8_t *>(glyphTable.data()) : nullptr, mCopy};
    ContinuePreparation(preparation, rom, writer, preparation::Unlimited);

    // This is fresh state with page 0 current and no previous page (-1).
    mVars = EngineVars{};
    mVars.CurrentPage = 0;
    mVars.PreviousPage = -1;
    PlacePage(mVars, preparation.Layout.Width, preparation.Layout.Height);
    mVars.ItemAddress = preparation.Layout.ItemAddress;
    mVars.ItemCount = preparation.Layout.ItemCount;
    // The hit test sets which item, if any, is under the start position of the pointer.
    HitTest(mVars, rom);
}

void HandheldScreen::Scroll(Direction direction, int pixels)
{
    // Stepping one pixel per ScrollView call applies the engine's own limits at every step.
    for (int i = 0; i < pixels; ++i)
        ScrollView(mVars, direction);
    HitTest(mVars, PageRom(mPage));
}

void HandheldScreen::ScrollTo(int32_t viewX, int32_t viewY)
{
    const int32_t dx = viewX - mVars.ViewX;
    const int32_t dy = viewY - mVars.ViewY;
    // The view moves the other way to the picture's columns: a larger ViewX shows more left.
    Scroll(dx > 0 ? Direction::Left : Direction::Right, dx > 0 ? dx : -dx);
    Scroll(dy > 0 ? Direction::Up : Direction::Down, dy > 0 ? dy : -dy);
}

std::vector<uint16_t> HandheldScreen::Screen() const
{
    return ComposeHandheldScreen(mCopy.data(), mVars);
}

} // namespace lw
