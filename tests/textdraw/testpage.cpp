/*
 * Builds both sides of a drawing test. TestPage holds a raster record (width and height words,
 * then pixels) between two runs of canary halfwords. ExpectedPicture is a separate model that
 * stamps glyph bits from a table, as ink plus a one-down, one-right shadow. Tests draw into
 * record(), then compare pixels() of both and check guardsIntact().
 */
#include "tests/textdraw/testpage.h"

#include <algorithm>

namespace lw::test {

TestPage::TestPage(int width, int height, uint16_t fill)
    : mWidth(width)
    , mWords(size_t(Guard + 2 + width * height + Guard), Canary)
{
    mWords[Guard] = uint16_t(width);
    mWords[Guard + 1] = uint16_t(height);
    std::fill_n(mWords.begin() + Guard + 2, width * height, fill);
}

std::vector<uint16_t> TestPage::pixels() const
{
    return std::vector<uint16_t>(mWords.begin() + Guard + 2, mWords.end() - Guard);
}

bool TestPage::guardsIntact() const
{
    const auto canary = [](uint16_t w) { return w == Canary; };
    return std::all_of(mWords.begin(), mWords.begin() + Guard, canary)
           && std::all_of(mWords.end() - Guard, mWords.end(), canary);
}

ExpectedPicture::ExpectedPicture(int width, int height, uint16_t fill)
    : mWidth(width)
    , mHeight(height)
    , mPixels(size_t(width * height), fill)
{
}

uint16_t ExpectedPicture::Darken(uint16_t pixel)
{
    // Each 5-bit channel becomes floor(3c/4) and bit 15 is dropped: white 0x7FFF has 31 per
    // channel, 93/4 gives 23, so the result is 0x5EF7.
    const int r = pixel & 31, g = (pixel >> 5) & 31, b = (pixel >> 10) & 31;
    return uint16_t((3 * r) / 4 + 32 * ((3 * g) / 4) + 1024 * ((3 * b) / 4));
}

void ExpectedPicture::stamp(const uint8_t *glyphTable, const std::string &code, int x, int y,
                            uint16_t colour)
{
    if (code.size() == 1) {
        const int c = uint8_t(code[0]);
        // Narrow glyphs are 9 bytes each from byte 10 on: '!' (0x21) is at byte 10 and 'A' (0x41)
        // at 10 + 32*9 = 298.
        stampBits(glyphTable + 10 + (c - 0x21) * 9, 9, 6, x, y, colour);
        return;
    }
    const int lead = uint8_t(code[0]), trail = uint8_t(code[1]);
    // Each lead holds 191 trails from 0x40, and wide glyphs follow the narrow block at 874: 0x81
    // 0x40 is index 0 at byte 874, and 0x81 0x49 is index 9 at byte 1018.
    const int index = (lead - 0x81) * 191 + (trail - 0x40);
    stampBits(glyphTable + 874 + 16 * index, 16, 11, x, y, colour);
}

void ExpectedPicture::stampBits(const uint8_t *glyph, int bytes, int rowWidth, int x, int y,
                                uint16_t colour)
{
    const auto inside = [this](int px, int py) {
        return px >= 0 && px < mWidth && py >= 0 && py < mHeight;
    };
    // Bits are taken least significant first, row after row of rowWidth pixels. So 72 bits give a
    // 6x12 narrow cell, and 128 bits give eleven full rows of 11 plus seven bits of a twelfth.
    for (int k = 0; k < 8 * bytes; ++k) {
        if (!((glyph[k / 8] >> (k % 8)) & 1))
            continue;
        const int px = x + k % rowWidth, py = y + k / rowWidth;
        if (inside(px, py))
            mPixels[size_t(py * mWidth + px)] = colour;
        // Ink and shadow are applied bit by bit and clipped separately, so a later row's ink
        // overwrites an earlier bit's shadow.
        if (inside(px + 1, py + 1)) {
            uint16_t &shadow = mPixels[size_t((py + 1) * mWidth + px + 1)];
            shadow = Darken(shadow);
        }
    }
}

std::vector<uint8_t> TextField(const std::string &text)
{
    std::vector<uint8_t> field(64, 0);
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 64), field.begin());
    return field;
}

} // namespace lw::test
