#pragma once
// The page copy in external work RAM, built by DMA from the cartridge and by text drawing: a share
// of the work in each fade-out step, the rest when the page is shown.

#include "engine/logic/pagelayout.h"

namespace lw {

// Nothing prepared yet; at power-on.
void ResetPageCopy();

// One fade-out step's share for CurrentPage; the first step of a change starts afresh.
void PrepareNextPage(bool firstStep);

// Whatever is left of CurrentPage's copy; gives where the page lies in the cartridge.
const PageLayout &FinishPageCopy();

} // namespace lw
