/*
 * Runs the power-on sequence once, in order: screen faded to black, book indexed from the
 * cartridge, display and pointer set up, built-in pictures and logos shown, then the engine left
 * with no page.
 */
#include "engine/gba/bookinit.h"

#include "engine/gba/assets.h"
#include "engine/gba/display.h"
#include "engine/gba/globals.h"
#include "engine/gba/pagecopy.h"
#include "engine/gba/sprite.h"

namespace lw {

void BookInit()
{
    FadeOutBlocking(0);

    IndexBook(Index, Cartridge());

    SetUpDisplay();
    SetUpPointer();

    ShowLogo(BuiltinPicture1.pixels);
    ShowLogo(BuiltinPicture2.pixels);
    // Logo addresses come from the index, so IndexBook must have run before this loop.
    for (uint32_t i = 0; i < Index.LogoCount; ++i)
        ShowLogo(reinterpret_cast<const uint16_t *>(Index.LogoTable[i]));

    // -1 marks no current page, no previous page and no hovered target.
    Engine.CurrentPage = -1;
    Engine.PreviousPage = -1;
    Engine.HoverTarget = -1;
    ResetPageCopy();
}

} // namespace lw
