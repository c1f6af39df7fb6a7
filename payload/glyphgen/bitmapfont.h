#pragma once

#include <QString>

#include <cstdint>
#include <vector>

typedef struct FT_LibraryRec_ *FT_Library;
typedef struct FT_FaceRec_ *FT_Face;

namespace lw::glyphgen {

// One glyph of a bitmap font as FreeType gives it: a box of ink bits placed relative to the
// pen position on the baseline.
struct FontGlyph
{
    int left = 0;  // columns from the pen to the box's first column
    int top = 0;   // rows from the box's first row down to the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> ink; // rows x width, 1 = ink

    bool inkAt(int row, int column) const { return ink[size_t(row * width + column)] != 0; }
};

// A bitmap (PCF) font file opened with FreeType at its own fixed size.
class BitmapFont
{
public:
    BitmapFont() = default;
    BitmapFont(const BitmapFont &) = delete;
    BitmapFont &operator=(const BitmapFont &) = delete;
    ~BitmapFont();

    bool open(const QString &path, QString *error);
    // The font's strike, in pixels.
    int cellWidth() const;
    int cellHeight() const;
    bool hasCharacter(char32_t character) const;
    // False when the font has no glyph for the character.
    bool glyph(char32_t character, FontGlyph *glyph) const;

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

} // namespace lw::glyphgen
