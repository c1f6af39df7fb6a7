/*
 * Wraps FreeType to read a fixed-size bitmap font. open starts the FreeType library once, opens
 * the face and selects its first strike. The size and glyph queries then read that face without
 * checking it, so they need a successful open first. glyph renders one character in monochrome and
 * unpacks the packed bits into one byte per pixel. The destructor releases the face before the
 * library.
 */
#include "payload/glyphgen/bitmapfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lw::glyphgen {

BitmapFont::~BitmapFont()
{
    if (mFace)
        FT_Done_Face(mFace);
    if (mLibrary)
        FT_Done_FreeType(mLibrary);
}

bool BitmapFont::open(const QString &path, QString *error)
{
    // error is written without a null check, so a caller must pass one.
    if (!mLibrary && FT_Init_FreeType(&mLibrary) != 0) {
        *error = QStringLiteral("FreeType could not be started");
        return false;
    }
    const QByteArray file = path.toLocal8Bit();
    // On failure mFace is reset, so the destructor never frees a face that was not made.
    if (FT_New_Face(mLibrary, file.constData(), 0, &mFace) != 0) {
        mFace = nullptr;
        *error = QStringLiteral("cannot open font file %1").arg(path);
        return false;
    }
    // The face stays open when this fails; the destructor releases it.
    if (mFace->num_fixed_sizes < 1 || FT_Select_Size(mFace, 0) != 0) {
        *error = QStringLiteral("%1 is not a bitmap font").arg(path);
        return false;
    }
    return true;
}

int BitmapFont::cellWidth() const
{
    return mFace->available_sizes[0].width;
}

int BitmapFont::cellHeight() const
{
    return mFace->available_sizes[0].height;
}

bool BitmapFont::hasCharacter(char32_t character) const
{
    return FT_Get_Char_Index(mFace, character) != 0;
}

bool BitmapFont::glyph(char32_t character, FontGlyph *glyph) const
{
    const FT_UInt index = FT_Get_Char_Index(mFace, character);
    if (index == 0 || FT_Load_Glyph(mFace, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    // Only a monochrome bitmap is unpacked; an empty bitmap, such as a space's, passes in any
    // mode.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows != 0)
        return false;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = int(bitmap.width);
    glyph->rows = int(bitmap.rows);
    // advance is in 26.6 fixed point; shifting by 6 gives whole pixels, so 512 gives 8.
    glyph->advance = int(slot->advance.x >> 6);
    glyph->ink.assign(size_t(glyph->width * glyph->rows), 0);
    for (int r = 0; r < glyph->rows; ++r) {
        const unsigned char *row = bitmap.buffer + r * bitmap.pitch;
        for (int c = 0; c < glyph->width; ++c)
            glyph->ink[size_t(r * glyph->width + c)] = (row[c >> 3] >> (7 - (c & 7))) & 1;
    }
    return true;
}

} // namespace lw::glyphgen
