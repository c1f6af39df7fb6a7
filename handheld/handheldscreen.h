#pragma once

#include "engine/logic/enginevars.h"
#include "engine/logic/pointer.h"
#include "handheld/handheldpage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <cstdint>
#include <vector>

namespace lw {

constexpr int HandheldScreenWidth = 240;
constexpr int HandheldScreenHeight = 160;

// The screen composed from a page copy and the engine state: black around the picture, the
// visible part of the page copy, the pointer sprite in front. 240 x 160 BGR555 values, row by
// row, as the emulator shows them (bit 15 dropped). pageCopy: a raster record as halfwords.
std::vector<uint16_t> ComposeHandheldScreen(const uint16_t *pageCopy, const EngineVars &vars);

// A BGR555 screen as mGBA expands it to 8 bits a channel (each 5-bit value v becomes
// v << 3 | v >> 2).
QImage HandheldScreenImage(const std::vector<uint16_t> &screen);

// One page on the handheld once it has settled after a page change: the page copy built as
// the engine builds it (raster record, then the item texts drawn with the glyph table), the
// picture placed and the pointer at its start position, the arrow or the hand. The view can
// then be scrolled as R with a direction scrolls it.
class HandheldScreen
{
public:
    // glyphTable: the ZIMO bytes; kept by reference, so it must outlive the screen's use.
    void Load(const HandheldPage &page, QByteArrayView glyphTable);

    // Moves the view `pixels` pixels over the picture, as holding R with the direction does:
    // only a picture larger than the screen moves, and the pointer stays on the screen.
    void Scroll(Direction direction, int pixels = 1);
    // Scrolls towards this view position (screen position of picture pixel (0, 0)).
    void ScrollTo(int32_t viewX, int32_t viewY);

    const EngineVars &vars() const { return mVars; }
    const HandheldPage &page() const { return mPage; }
    // The page copy: a raster record as halfwords, texts drawn.
    const std::vector<uint16_t> &pageCopy() const { return mCopy; }

    std::vector<uint16_t> Screen() const;
    QImage Image() const { return HandheldScreenImage(Screen()); }

private:
    HandheldPage mPage;
    EngineVars mVars{};
    std::vector<uint16_t> mCopy = std::vector<uint16_t>(2, 0);
};

} // namespace lw
