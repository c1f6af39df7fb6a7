#pragma once
// A page copy with canaries around it, and the expected drawing worked out bit by bit.

#include <cstdint>
#include <string>
#include <vector>

namespace lw::test {

constexpr uint16_t White = 0x7FFF;
inline const std::string Zhong = "\xD6\xD0"; // 中
inline const std::string Ah = "\xB0\xA1";    // 啊, with ink in its last column

// A raster record (width, height, pixels) between two runs of canary halfwords.
class TestPage
{
public:
    TestPage(int width, int height, uint16_t fill);

    uint16_t *record() { return mWords.data() + Guard; }
    uint16_t pixel(int x, int y) const { return mWords[size_t(Guard + 2 + y * mWidth + x)]; }
    std::vector<uint16_t> pixels() const;
    bool guardsIntact() const;

private:
    static constexpr int Guard = 32;
    static constexpr uint16_t Canary = 0xA5A5;
    int mWidth;
    std::vector<uint16_t> mWords;
};

// The picture a drawing should give: glyphs stamped one bit after the other, ink in the
// colour, a darkened pixel one down and one right of each ink pixel, nothing outside.
class ExpectedPicture
{
public:
    ExpectedPicture(int width, int height, uint16_t fill);

    // Stamps a glyph from the table: one byte (narrow) or lead and trail (wide).
    void stamp(const uint8_t *glyphTable, const std::string &code, int x, int y, uint16_t colour);
    void stampBits(const uint8_t *glyph, int bytes, int rowWidth, int x, int y, uint16_t colour);

    const std::vector<uint16_t> &pixels() const { return mPixels; }

    static uint16_t Darken(uint16_t pixel);

private:
    int mWidth;
    int mHeight;
    std::vector<uint16_t> mPixels;
};

// The item's 64-byte text field: the bytes, then zeros.
std::vector<uint8_t> TextField(const std::string &text);

} // namespace lw::test
