#pragma once
// The next page's copy, built while the old page fades out. During the fade-out the screen shows
// what video RAM holds and nothing reads the page copy, and the target page is known from the
// first step on; so the raster copy and the item texts are spread over the fade-out's frame steps,
// each step doing no more than a budget of cycles allows, and ShowPage finishes what is left.
// Nothing else writes the page copy: a copy prepared for a page is that page's raster record with
// its texts drawn, whenever it was made.
//
// Hw provides the writes to the page copy:
//   CopyRaster(romAddress, offset, bytes)  bytes (even, 2..CopyChunkBytes) from the cartridge
//   WriteRasterHeader(width, height)       the record's header, with the rows that were kept
//   DrawItemText(itemAddress)              the item's text, drawn as DrawText draws it

#include <stdint.h>

#include "engine/common/booklayout.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "engine/logic/pagelayout.h"
#include "engine/logic/romview.h"

namespace lw {

enum PreparationStage : uint16_t {
    CopyingRaster = 0, // the raster record goes to the page copy in chunks
    DrawingTexts = 1,  // the item texts, one at a time, in record order
    Prepared = 2,
};

struct PagePreparation
{
    int16_t Page;         // the page the copy is built for; -1 = none
    uint16_t Stage;       // PreparationStage
    uint16_t NextItem;    // first item whose text is not drawn yet
    uint32_t CopiedBytes; // bytes of the raster record already in the page copy
    PageLayout Layout;
};

namespace preparation {

// Cycle costs, upper bounds of what the engine spends (engine_bench reports the measured ones).
// A transfer from the cartridge (one wait state for sequential reads) to external work RAM (two
// wait states) takes 5 cycles a halfword.
constexpr uint32_t CopyChunkBytes = 0x7FFC; // the most one transfer moves
constexpr uint32_t CopySetupCycles = 800;
constexpr uint32_t CopyCyclesPerHalfword = 5;
// A text costs its set-up and, for every byte before its terminator, what the costliest glyph a
// byte can start costs: a narrow glyph, or half a wide one, whatever its ink.
constexpr uint32_t TextSetupCycles = 1000;
constexpr uint32_t TextCyclesPerByte = 1530;

// The work one fade-out step may do: with the step's own few hundred cycles it stays well inside
// the 280,896 cycles of a frame, so the fade never misses a vertical blank.
constexpr uint32_t FadeOutStepBudget = 195000;
constexpr uint32_t Unlimited = 0xFFFFFFFF;

constexpr uint32_t CopyCost(uint32_t bytes)
{
    return CopySetupCycles + bytes / 2 * CopyCyclesPerHalfword;
}

} // namespace preparation

// Nothing prepared yet (the engine does not rely on cleared RAM).
void ResetPreparation(PagePreparation &prep);

// Starts the copy of `page` afresh.
void BeginPreparation(PagePreparation &prep, const BookIndex &index, const RomView &rom,
                      int16_t page);

// Upper bound of the cycles that drawing the text of the item at `itemAddress` takes.
uint32_t TextCost(const RomView &rom, uint32_t itemAddress);

// Bytes of the raster record that the next transfer moves within `budget` cycles; 0 when not even
// one halfword fits.
uint32_t CopyBytesWithin(uint32_t bytesLeft, uint32_t budget);

// Does the work in order until it is done or the next piece would exceed `budget` cycles.
template<typename Hw>
void ContinuePreparation(PagePreparation &prep, const RomView &rom, Hw &hw, uint32_t budget)
{
    using namespace preparation;
    for (;;) {
        if (prep.Stage == CopyingRaster) {
            const uint32_t left = prep.Layout.CopyBytes() - prep.CopiedBytes;
            if (left == 0) {
                hw.WriteRasterHeader(prep.Layout.Width, prep.Layout.Height);
                prep.Stage = DrawingTexts;
                continue;
            }
            const uint32_t bytes = CopyBytesWithin(left, budget);
            if (bytes == 0)
                return;
            hw.CopyRaster(prep.Layout.RasterAddress + prep.CopiedBytes, prep.CopiedBytes, bytes);
            prep.CopiedBytes += bytes;
            budget -= CopyCost(bytes);
        } else if (prep.Stage == DrawingTexts) {
            if (prep.NextItem >= prep.Layout.ItemCount) {
                prep.Stage = Prepared;
                return;
            }
            const uint32_t item = prep.Layout.ItemAddress + layout::ItemRecordBytes * prep.NextItem;
            const uint32_t cost = TextCost(rom, item);
            if (cost > budget)
                return;
            hw.DrawItemText(item);
            ++prep.NextItem;
            budget -= cost;
        } else {
            return;
        }
    }
}

// One fade-out step's share of the work. The first step of a change starts afresh, so a page
// shown again is rebuilt from the cartridge too; so does any step whose target is not the page
// being prepared (keys are not read during a transition, but the copy never serves another page).
template<typename Hw>
void PrepareDuringFadeOut(PagePreparation &prep, const EngineVars &vars, const BookIndex &index,
                          const RomView &rom, Hw &hw, bool firstStep)
{
    if (firstStep || prep.Page != vars.CurrentPage)
        BeginPreparation(prep, index, rom, vars.CurrentPage);
    ContinuePreparation(prep, rom, hw, preparation::FadeOutStepBudget);
}

// What is left, without a budget, for ShowPage; afresh when the copy was made for another page.
template<typename Hw>
void FinishPreparation(PagePreparation &prep, const EngineVars &vars, const BookIndex &index,
                       const RomView &rom, Hw &hw)
{
    if (prep.Page != vars.CurrentPage)
        BeginPreparation(prep, index, rom, vars.CurrentPage);
    ContinuePreparation(prep, rom, hw, preparation::Unlimited);
}

} // namespace lw
