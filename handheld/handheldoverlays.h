#pragma once

#include <QRect>

#include <cstdint>

class QPainter;

namespace lw {

class HandheldScreen;

// Marks over the handheld view for the author; none of them is on the handheld.
struct HandheldOverlays
{
    bool links = false;          // link rectangles with their target page numbers (from 1)
    bool shortenedTexts = false; // texts the build cuts to the text field

    bool any() const { return links || shortenedTexts; }
};

// Screen rectangle (1x) of the text that the item record at `recordAddress` draws: from its
// position to the end of its last glyph as the text drawing advances, 12 rows high.
QRect DrawnTextRect(const HandheldScreen &screen, uint32_t recordAddress);

// Paints the chosen marks over a view drawn at `zoom` times with its top-left corner at (0, 0).
void PaintHandheldOverlays(QPainter &painter, const HandheldScreen &screen,
                           const HandheldOverlays &overlays, int zoom);

} // namespace lw
