#pragma once
// The 192-byte cartridge header at the start of the engine image.

#include <array>
#include <cstdint>
#include <span>

namespace lw {

constexpr std::size_t CartridgeHeaderBytes = 192;
constexpr std::size_t StartCodeOffset = 0xC0;

// ARM "b" from offset 0 to the start code right behind the header.
constexpr uint32_t BranchToStartCode = 0xEA000000u | ((StartCodeOffset - 8) / 4);

// The logo bitmap of the published header format, offsets 0x04..0x9F.
extern const std::array<uint8_t, 156> CartridgeLogo;

// Complement check over bytes 0xA0..0xBC.
uint8_t HeaderComplement(std::span<const uint8_t> header);

// Fills the header of an image of at least 192 bytes: branch, logo, blank title and game code,
// maker "01", 0x96, unit and device 0, version 0, complement check.
void FillCartridgeHeader(std::span<uint8_t> image);

} // namespace lw
