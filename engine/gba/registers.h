#pragma once
// The handheld's memory map and the registers the engine uses, as named addresses with volatile
// access. Only the hardware layer includes this; the logic under engine/logic/ never does.

#include <stdint.h>

namespace lw::hw {

// A memory-mapped register: `REG_X = value;` writes, reading converts to the value.
template<typename T>
struct IoRegister
{
    uintptr_t address;

    volatile T &Ref() const { return *reinterpret_cast<volatile T *>(address); }
    void operator=(T value) const { Ref() = value; }
    operator T() const { return Ref(); }
};

// Memory areas.
constexpr uintptr_t MEM_EWRAM = 0x02000000;
constexpr uintptr_t MEM_IWRAM = 0x03000000;
constexpr uintptr_t MEM_IO = 0x04000000;
constexpr uintptr_t MEM_PAL = 0x05000000;
constexpr uintptr_t MEM_PAL_OBJ = 0x05000200;
constexpr uintptr_t MEM_VRAM = 0x06000000;
constexpr uintptr_t MEM_VRAM_OBJ_BITMAP = 0x06014000; // sprite tile 512 in the bitmap modes
constexpr uintptr_t MEM_OAM = 0x07000000;
constexpr uintptr_t MEM_ROM = 0x08000000;

constexpr uint32_t OAM_ENTRIES = 128;

// Display.
constexpr IoRegister<uint16_t> REG_DISPCNT{MEM_IO + 0x0000};
constexpr IoRegister<uint16_t> REG_DISPSTAT{MEM_IO + 0x0004};
constexpr IoRegister<uint16_t> REG_VCOUNT{MEM_IO + 0x0006};
constexpr IoRegister<uint16_t> REG_BG2CNT{MEM_IO + 0x000C};

constexpr uint16_t DCNT_MODE3 = 0x0003;
constexpr uint16_t DCNT_OBJ_1D = 0x0040;
constexpr uint16_t DCNT_BLANK = 0x0080;
constexpr uint16_t DCNT_BG2 = 0x0400;
constexpr uint16_t DCNT_OBJ = 0x1000;

constexpr uint16_t DSTAT_IN_VBL = 0x0001;

constexpr uint16_t BG_PRIO_MASK = 0x0003;
constexpr uint16_t BG_PRIO_SHIFT = 0;
constexpr uint16_t BG_PRIO(uint16_t n) { return uint16_t(n << BG_PRIO_SHIFT) & BG_PRIO_MASK; }

// Colour special effects.
constexpr IoRegister<uint16_t> REG_BLDCNT{MEM_IO + 0x0050};
constexpr IoRegister<uint16_t> REG_BLDY{MEM_IO + 0x0054};

// DMA channel 3.
constexpr IoRegister<uint32_t> REG_DMA3SAD{MEM_IO + 0x00D4};
constexpr IoRegister<uint32_t> REG_DMA3DAD{MEM_IO + 0x00D8};
constexpr IoRegister<uint32_t> REG_DMA3CNT{MEM_IO + 0x00DC}; // count in the low half, control in the high

constexpr uint32_t DMA_DST_INC = 0x00000000;
constexpr uint32_t DMA_SRC_INC = 0x00000000;
constexpr uint32_t DMA_SRC_FIXED = 0x01000000;
constexpr uint32_t DMA_16 = 0x00000000;
constexpr uint32_t DMA_32 = 0x04000000;
constexpr uint32_t DMA_NOW = 0x00000000;
constexpr uint32_t DMA_ENABLE = 0x80000000;
constexpr uint32_t DMA_COUNT_MASK = 0x0000FFFF;
constexpr uint32_t DMA_CPY16 = DMA_ENABLE | DMA_NOW | DMA_16 | DMA_SRC_INC | DMA_DST_INC;
constexpr uint32_t DMA_CPY32 = DMA_ENABLE | DMA_NOW | DMA_32 | DMA_SRC_INC | DMA_DST_INC;
constexpr uint32_t DMA_FILL32 = DMA_ENABLE | DMA_NOW | DMA_32 | DMA_SRC_FIXED | DMA_DST_INC;

// DMA channel 1, which feeds the sound FIFO A.
constexpr IoRegister<uint32_t> REG_DMA1SAD{MEM_IO + 0x00BC};
constexpr IoRegister<uint32_t> REG_DMA1DAD{MEM_IO + 0x00C0};
constexpr IoRegister<uint32_t> REG_DMA1CNT{MEM_IO + 0x00C4};

constexpr uint32_t DMA_DST_FIXED = 0x00400000;
constexpr uint32_t DMA_REPEAT = 0x02000000;
constexpr uint32_t DMA_AT_SPECIAL = 0x30000000; // for DMA 1 and 2: when a sound FIFO asks
// Four words each time the FIFO runs low; the count is ignored in this mode.
constexpr uint32_t DMA_SOUND_FIFO = DMA_ENABLE | DMA_AT_SPECIAL | DMA_REPEAT | DMA_32 | DMA_DST_FIXED | 4;

// Timers: the reload value in the low half, control in the high.
constexpr IoRegister<uint16_t> REG_TM0CNT_L{MEM_IO + 0x0100};
constexpr IoRegister<uint16_t> REG_TM0CNT_H{MEM_IO + 0x0102};
constexpr IoRegister<uint16_t> REG_TM1CNT_L{MEM_IO + 0x0104};
constexpr IoRegister<uint16_t> REG_TM1CNT_H{MEM_IO + 0x0106};

constexpr uint16_t TM_CASCADE = 0x0004;
constexpr uint16_t TM_ENABLE = 0x0080;

// Sound.
constexpr IoRegister<uint16_t> REG_SOUNDCNT_L{MEM_IO + 0x0080};
constexpr IoRegister<uint16_t> REG_SOUNDCNT_H{MEM_IO + 0x0082};
constexpr IoRegister<uint16_t> REG_SOUNDCNT_X{MEM_IO + 0x0084};
constexpr IoRegister<uint16_t> REG_SOUNDBIAS{MEM_IO + 0x0088};
constexpr uintptr_t REG_FIFO_A = MEM_IO + 0x00A0;

constexpr uint16_t SDS_AVOL_100 = 0x0004;
constexpr uint16_t SDS_AR = 0x0100;
constexpr uint16_t SDS_AL = 0x0200;
constexpr uint16_t SDS_ATMR0 = 0x0000;
constexpr uint16_t SDS_ARESET = 0x0800;
constexpr uint16_t SSTAT_ENABLE = 0x0080;
constexpr uint16_t SOUNDBIAS_MIDDLE = 0x0200;

// Keys: a 0 bit for every key held.
constexpr IoRegister<uint16_t> REG_KEYINPUT{MEM_IO + 0x0130};

// System control.
constexpr IoRegister<uint16_t> REG_IME{MEM_IO + 0x0208};
constexpr IoRegister<uint16_t> REG_WAITCNT{MEM_IO + 0x0204};

constexpr uint16_t WS_SRAM_8 = 0x0003;
constexpr uint16_t WS_ROM0_N3 = 0x0004;
constexpr uint16_t WS_ROM0_S1 = 0x0010;
constexpr uint16_t WS_ROM1_N4 = 0x0000;
constexpr uint16_t WS_ROM1_S4 = 0x0000;
constexpr uint16_t WS_ROM2_N8 = 0x0300;
constexpr uint16_t WS_ROM2_S8 = 0x0000;
constexpr uint16_t WS_PREFETCH = 0x4000;

// Sprite attributes.
constexpr uint16_t ATTR0_HIDE = 0x0200;

} // namespace lw::hw
