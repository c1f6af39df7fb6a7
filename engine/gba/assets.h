#pragma once
// Data of the engine image between the code and the tables.

#include <stdint.h>

#include "engine/common/booklayout.h"
#include "engine/logic/pointersprite.h"

namespace lw {

// A built-in picture: 32-bit width and height (240 and 160, never read), then the pixels.
struct BuiltinPicture
{
    uint32_t width;
    uint32_t height;
    uint16_t pixels[layout::ScreenWidth * layout::ScreenHeight];
};

extern const PointerPalette PointerPaletteData;
extern const PointerImage PointerImages[2]; // arrow, then hand

} // namespace lw

extern "C" {
extern const lw::BuiltinPicture BuiltinPicture1; // title screen
extern const lw::BuiltinPicture BuiltinPicture2; // notice screen
}
