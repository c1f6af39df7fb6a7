/*
 * Each key action first checks that the move is possible and updates CurrentPage and PreviousPage.
 * It then calls BeginPageChange, which starts the fade-out from level 0 with a page pending.
 */
#include "engine/logic/pagechange.h"

namespace lw {

void BeginPageChange(EngineVars &vars)
{
    vars.FadeLevel = 0;
    vars.PagePending = 1;
    vars.EngineState = FadingOut;
}

void FollowLink(EngineVars &vars)
{
    if (vars.HoverTarget == -1)
        return;
    // Keeps the page left behind, so GoBack can return to it.
    vars.PreviousPage = vars.CurrentPage;
    vars.CurrentPage = vars.HoverTarget;
    BeginPageChange(vars);
}

void GoBack(EngineVars &vars)
{
    if (vars.PreviousPage == -1)
        return;
    // Swapping the two pages lets repeated B presses toggle between them.
    const int16_t page = vars.CurrentPage;
    vars.CurrentPage = vars.PreviousPage;
    vars.PreviousPage = page;
    BeginPageChange(vars);
}

void GoFirst(EngineVars &vars)
{
    // There is no check here, so START starts a change even on page 0.
    vars.PreviousPage = vars.CurrentPage;
    vars.CurrentPage = 0;
    BeginPageChange(vars);
}

void NextPage(EngineVars &vars, uint16_t pageCount)
{
    // With pageCount 5 and page 4, 4 + 1 >= 5 stops; the sum is in int, so it cannot wrap.
    if (vars.CurrentPage + 1 >= int32_t(pageCount))
        return;
    vars.PreviousPage = vars.CurrentPage;
    ++vars.CurrentPage;
    BeginPageChange(vars);
}

void PrevPage(EngineVars &vars)
{
    if (vars.CurrentPage <= 0)
        return;
    vars.PreviousPage = vars.CurrentPage;
    --vars.CurrentPage;
    BeginPageChange(vars);
}

} // namespace lw
