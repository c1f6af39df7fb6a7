#include "engine/gba/pagecopy.h"

#include "engine/common/textdraw.h"
#include "engine/gba/dma.h"
#include "engine/gba/globals.h"
#include "engine/logic/pagepreparation.h"

namespace lw {

namespace {

PagePreparation Preparation;

// The writes the preparation asks for, on the hardware.
struct PageCopyWriter
{
    RomView rom = Cartridge();

    void CopyRaster(uint32_t romAddress, uint32_t offset, uint32_t bytes)
    {
        hw::Dma3Copy16(rom.Pointer(romAddress), PageCopy() + offset, bytes / 2);
    }

    // Rewritten after the copy with the size that was kept, in case rows had to be left out.
    void WriteRasterHeader(uint32_t width, uint32_t height)
    {
        uint8_t *copy = PageCopy();
        copy[0] = uint8_t(width);
        copy[1] = uint8_t(width >> 8);
        copy[2] = uint8_t(height);
        copy[3] = uint8_t(height >> 8);
    }

    // The items of a located page lie wholly inside the cartridge.
    void DrawItemText(uint32_t item)
    {
        lw::DrawItemText(reinterpret_cast<uint16_t *>(PageCopy()), rom.Pointer(item),
                         rom.Pointer(layout::GlyphTableAddress));
    }
};

} // namespace

void ResetPageCopy()
{
    ResetPreparation(Preparation);
}

void PrepareNextPage(bool firstStep)
{
    PageCopyWriter writer;
    PrepareDuringFadeOut(Preparation, Engine, Index, writer.rom, writer, firstStep);
}

const PageLayout &FinishPageCopy()
{
    PageCopyWriter writer;
    FinishPreparation(Preparation, Engine, Index, writer.rom, writer);
    return Preparation.Layout;
}

} // namespace lw
