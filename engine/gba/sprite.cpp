/*
 * Loads the pointer's palette and images into sprite memory once and hides every sprite. Each
 * update then runs the hit test and copies freshly built attributes to sprite entry 0 in one DMA 3
 * transfer.
 */
#include "engine/gba/sprite.h"

#include "engine/gba/assets.h"
#include "engine/gba/dma.h"
#include "engine/gba/globals.h"
#include "engine/gba/registers.h"
#include "engine/logic/pointer.h"

namespace lw {

using namespace hw;

namespace {

// The pointer's attributes are built here and then moved to sprite entry 0 in one transfer.
SpriteAttributes PointerSprite;

volatile uint16_t *Oam()
{
    return reinterpret_cast<volatile uint16_t *>(MEM_OAM);
}

} // namespace

void SetUpPointer()
{
    Dma3Copy16(&PointerPaletteData, reinterpret_cast<volatile void *>(MEM_PAL_OBJ),
               sizeof(PointerPaletteData) / 2);
    Dma3Copy16(PointerImages, reinterpret_cast<volatile void *>(MEM_VRAM_OBJ_BITMAP),
               sizeof(PointerImages) / 2);
    // Attribute 0 of entry i sits at halfword 4 * i, so this sets only the hide flag of each
    // entry.
    for (uint32_t i = 0; i < OAM_ENTRIES; ++i)
        Oam()[4 * i] = ATTR0_HIDE;
}

void UpdatePointer()
{
    // HitTest works on Engine before PointerAttributes reads it, so this order is kept.
    HitTest(Engine, Cartridge());
    PointerSprite = PointerAttributes(Engine);
    // The count is in halfwords, hence the size halved.
    Dma3Copy16(&PointerSprite, Oam(), sizeof(PointerSprite) / 2);
}

} // namespace lw
