/*
 * Builds the whole glyph table as one byte array: a 4-byte little-endian length, six range bytes,
 * a narrow cell for each single-byte code, a wide cell for each (lead, trail) pair with trail
 * varying fastest, then zeros up to glyphs::TableLength. A cell is appended for every code, drawn
 * or not, so each code's cell sits at an offset that follows from its place in the ranges.
 * GbkCharacters turns a double-byte code into a character, BitmapFont supplies its glyph, and
 * PackGlyph fits it into the cell. AppendGlyph records what happened to each code in the
 * GlyphTableReport.
 */
#include "payload/glyphgen/glyphtablebuilder.h"

#include "engine/common/glyphtable.h"
#include "payload/glyphgen/glyphcell.h"

#include <QtEndian>

#include <algorithm>

namespace lw::glyphgen {

namespace {

// Both cells share their top row; narrow glyphs stand on row 9 and descend to row 11, and the
// ideographs fill rows 0 to 10 with the same baseline.
constexpr CellShape NarrowCell{int(glyphs::NarrowWidth), int(glyphs::NarrowRows),
                               int(glyphs::NarrowBytes), 9};
constexpr CellShape WideCell{int(glyphs::WideWidth), int(glyphs::WideRows),
                             int(glyphs::WideBytes), 9};

// Below 0x7F a code is its own character, and 0x80 is the euro sign; 0x7F and every code above
// 0x80 give 0, which leaves the cell blank.
char32_t NarrowCharacter(uint8_t code)
{
    if (code == 0x80)
        return 0x20AC; // the euro sign, as code page 936 has it
    return code < 0x7F ? code : 0;
}

// Appends the packed glyph of `character` (nothing drawn for 0) and notes what happened.
bool AppendGlyph(QByteArray &table, const BitmapFont &font, char32_t character,
                 const CellShape &cell, uint16_t code, GlyphTableReport *report)
{
    std::vector<uint8_t> bytes(size_t(cell.bytes), 0);
    FontGlyph glyph;
    // glyph is filled only when font.glyph succeeds. A character of 0 skips both branches, so its
    // cell keeps the zero bytes.
    if (character != 0 && !font.glyph(character, &glyph))
        report->missing.append(code);
    else if (character != 0) {
        CellFit fit;
        bytes = PackGlyph(glyph, cell, &fit);
        if (fit == CellFit::Moved)
            report->moved.append(code);
        else if (fit == CellFit::Cut)
            report->cut.append(code);
    }
    // Exactly cell.bytes are appended in every case, missing characters included, so the offsets
    // of later cells never shift.
    table.append(reinterpret_cast<const char *>(bytes.data()), cell.bytes);
    const bool ink = std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
    // A code already listed as missing is not listed again as blank, and a code with character 0
    // is in neither list.
    if (character != 0 && !ink && !report->missing.contains(code))
        report->blank.append(code);
    return ink;
}

} // namespace

QByteArray BuildGlyphTable(const BitmapFont &narrow, const BitmapFont &wide,
                           GbkCharacters &characters, GlyphTableReport *report)
{
    QByteArray table;
    table.reserve(qsizetype(glyphs::TableLength));
    char length[4];
    // The header records the table's final length, including the padding appended at the end.
    qToLittleEndian<quint32>(glyphs::TableLength, length);
    table.append(length, 4);
    for (const uint8_t range : {glyphs::FirstSingle, glyphs::LastSingle, glyphs::FirstLead,
                                glyphs::LastLead, glyphs::FirstTrail, glyphs::LastTrail})
        table.append(char(range));

    for (unsigned c = glyphs::FirstSingle; c <= glyphs::LastSingle; ++c) {
        if (AppendGlyph(table, narrow, NarrowCharacter(uint8_t(c)), NarrowCell, uint16_t(c),
                        report))
            ++report->narrowInk;
    }
    for (unsigned lead = glyphs::FirstLead; lead <= glyphs::LastLead; ++lead) {
        for (unsigned trail = glyphs::FirstTrail; trail <= glyphs::LastTrail; ++trail) {
            const char32_t character = characters.character(uint8_t(lead), uint8_t(trail));
            if (AppendGlyph(table, wide, character, WideCell, uint16_t(lead << 8 | trail), report))
                ++report->wideInk;
        }
    }
    // main compares the finished table's size with glyphs::TableLength and fails on any
    // difference.
    table.append(qsizetype(glyphs::TableLength) - table.size(), '\0');
    return table;
}

} // namespace lw::glyphgen
