#include "engine/gba/globals.h"

namespace lw {

// At the start of internal work RAM, in this order, so that tools can find them.
__attribute__((section(".enginevars.state"))) EngineVars Engine;
__attribute__((section(".enginevars.index"))) BookIndex Index;

} // namespace lw
