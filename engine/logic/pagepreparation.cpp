/*
 * Starts and resets a page preparation. It also gives the cycle estimates by which
 * ContinuePreparation decides how much copying and text drawing fits a budget.
 */
#include "engine/logic/pagepreparation.h"

#include "engine/common/textdraw.h"

namespace lw {

void ResetPreparation(PagePreparation &prep)
{
    // Page -1 matches no page, so the next preparation starts afresh; Stage Prepared makes
    // ContinuePreparation return at once.
    prep.Page = -1;
    prep.Stage = Prepared;
    prep.NextItem = 0;
    prep.CopiedBytes = 0;
    prep.Layout = PageLayout{0, 0, 0, 0, 0};
}

void BeginPreparation(PagePreparation &prep, const BookIndex &index, const RomView &rom,
                      int16_t page)
{
    prep.Page = page;
    prep.Stage = CopyingRaster;
    prep.NextItem = 0;
    prep.CopiedBytes = 0;
    prep.Layout = LocatePage(index, rom, page);
}

uint32_t TextCost(const RomView &rom, uint32_t itemAddress)
{
    // The items of a located page lie wholly inside the cartridge, text field included.
    const uint32_t bytes = TextFieldLength(rom.Pointer(itemAddress + layout::ItemText));
    return preparation::TextSetupCycles + bytes * preparation::TextCyclesPerByte;
}

uint32_t CopyBytesWithin(uint32_t bytesLeft, uint32_t budget)
{
    using namespace preparation;
    // Below one halfword's cost nothing moves, which keeps the subtraction below from wrapping.
    if (budget < CopyCost(2))
        return 0;
    // Whole halfwords after the set-up, as bytes. The fade-out budget gives (195,000 - 800) / 5 *
    // 2 = 77,680, which is capped to 0x7FFC.
    uint32_t bytes = (budget - CopySetupCycles) / CopyCyclesPerHalfword * 2;
    if (bytes > CopyChunkBytes)
        bytes = CopyChunkBytes;
    return bytes < bytesLeft ? bytes : bytesLeft;
}

} // namespace lw
