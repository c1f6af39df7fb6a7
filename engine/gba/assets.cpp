/*
 * Puts the pointer palette and the two pointer images, arrow then hand, in their own linker
 * sections; the used attribute keeps them in the image.
 */
#include "engine/gba/assets.h"

namespace lw {

__attribute__((section(".pointer_palette"), used))
const PointerPalette PointerPaletteData = MakePointerPalette();

__attribute__((section(".pointer_images"), used))
const PointerImage PointerImages[2] = {MakePointerImage(ArrowDrawing), MakePointerImage(HandDrawing)};

} // namespace lw
