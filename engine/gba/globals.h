#pragma once
// The engine's state in internal work RAM, and the cartridge as the engine reads it.

#include <stdint.h>

#include "engine/gba/registers.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "engine/logic/romview.h"

namespace lw {

extern EngineVars Engine;
extern BookIndex Index;

// Every book read is bounded by the 32 MiB cartridge window.
inline RomView Cartridge()
{
    return RomView{reinterpret_cast<const uint8_t *>(hw::MEM_ROM), RomWindowBytes};
}

// The page copy: the current page's raster record at the start of external work RAM.
inline uint8_t *PageCopy()
{
    return reinterpret_cast<uint8_t *>(hw::MEM_EWRAM);
}

} // namespace lw
