#pragma once
// Layout of a cartridge image: the engine image, the glyph table behind it and the book data.
// Shared by the cartridge builder on the host and the engine on the handheld (freestanding).

#include <stdint.h>

namespace lw::layout {

constexpr uint32_t CartridgeBase = 0x08000000;
constexpr uint32_t EngineImageSize = 173328;               // 0x2A510, resource MAIN
constexpr uint32_t GlyphTableAddress = CartridgeBase + EngineImageSize; // 0x0802A510
constexpr uint32_t GlyphTableSize = 385932;                // resource ZIMO, its own first word
constexpr uint32_t BookDataOffset = EngineImageSize + GlyphTableSize; // 559,260

// Every count, size and position in the book data is a 16-bit field at most.
constexpr uint32_t MaxField16 = 0xFFFF;

constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 160;
constexpr uint32_t LogoBytes = ScreenWidth * ScreenHeight * 2; // 76,800, no size header
constexpr int MaxLogos = 8;
constexpr int MaxPages = 1024;

constexpr uint32_t PageEntryHeaderBytes = 8; // raster offset 32, music 16, item count 16
constexpr uint32_t PageEntryItemCount = 6;   // offset of the item count in a page entry
constexpr uint32_t ItemRecordBytes = 76;
constexpr uint32_t TextFieldBytes = 64;      // at most 63 text bytes, then zeros

// Offsets inside an item record.
constexpr uint32_t ItemX = 0;
constexpr uint32_t ItemY = 2;
constexpr uint32_t ItemWidth = 4;
constexpr uint32_t ItemHeight = 6;
constexpr uint32_t ItemTarget = 8;
constexpr uint32_t ItemColor = 10;
constexpr uint32_t ItemText = 12;

// The page copy in external work RAM holds the whole raster record: 4-byte header + pixels.
constexpr uint32_t RasterHeaderBytes = 4;
constexpr uint32_t PageCopyBytes = 262144;
constexpr uint32_t MaxPagePixels = (PageCopyBytes - RasterHeaderBytes) / 2; // 131,070
constexpr uint32_t MaxAdmittedPagePixels = 131068; // what the editor admits for a page picture

} // namespace lw::layout
