#pragma once
// The pointer sprite's palette and its two images, built at compile time from the drawings below.
// Each image is 32 x 16 pixels of 256 colours: eight 8 x 8 tiles of 64 bytes, the top four tiles
// left to right, then the bottom four. The hot spot is column 16 of row 0.

#include <stdint.h>

namespace lw {

constexpr int PointerWidth = 32;
constexpr int PointerHeight = 16;
constexpr int PointerImageBytes = PointerWidth * PointerHeight; // 512
constexpr int PointerPaletteEntries = 256;

constexpr uint8_t PointerTransparent = 0;
constexpr uint8_t PointerFill = 251;
constexpr uint8_t PointerOutline = 252;
constexpr uint16_t PointerFillColor = 0x83FF;    // yellow; the hardware ignores bit 15
constexpr uint16_t PointerOutlineColor = 0x7C00; // blue

// The drawings cover rows 0-12 and columns 12-25; everything else is transparent.
// '.' transparent, 'o' outline, '#' fill.
constexpr int PointerDrawingRows = 13;
constexpr int PointerDrawingColumns = 14;
constexpr int PointerDrawingLeft = 12;

using PointerDrawing = const char[PointerDrawingRows][PointerDrawingColumns + 1];

constexpr PointerDrawing ArrowDrawing = {
    "....o.........",
    "....oo........",
    "....o#o.......",
    "....o##o......",
    "....o###o.....",
    "....o####o....",
    "....o#####o...",
    "....o######o..",
    "....o##oooooo.",
    "....o#o.......",
    "....oo........",
    "....o.........",
    "..............",
};

constexpr PointerDrawing HandDrawing = {
    "....o.........",
    "...o#o........",
    "...o#o........",
    "...o#o........",
    "...o#o........",
    "...o#oooo.....",
    "..oo#o#o#o....",
    ".o#o######o...",
    ".o#o######o...",
    ".o########o...",
    ".o########o...",
    "..o######o....",
    "...oooooo.....",
};

struct PointerImage
{
    uint8_t bytes[PointerImageBytes];
};

struct PointerPalette
{
    uint16_t entries[PointerPaletteEntries];
};

// Byte offset of pixel (x, y) in a 32 x 16 sprite of 256 colours with one-dimensional tiles.
constexpr int PointerPixelOffset(int x, int y)
{
    return ((y / 8) * (PointerWidth / 8) + x / 8) * 64 + (y % 8) * 8 + x % 8;
}

constexpr uint8_t PointerPixelValue(char c)
{
    return c == 'o' ? PointerOutline : c == '#' ? PointerFill : PointerTransparent;
}

constexpr PointerImage MakePointerImage(PointerDrawing &drawing)
{
    PointerImage image{};
    for (int row = 0; row < PointerDrawingRows; ++row)
        for (int column = 0; column < PointerDrawingColumns; ++column)
            image.bytes[PointerPixelOffset(PointerDrawingLeft + column, row)] =
                PointerPixelValue(drawing[row][column]);
    return image;
}

constexpr PointerPalette MakePointerPalette()
{
    PointerPalette palette{};
    palette.entries[PointerFill] = PointerFillColor;
    palette.entries[PointerOutline] = PointerOutlineColor;
    return palette;
}

} // namespace lw
