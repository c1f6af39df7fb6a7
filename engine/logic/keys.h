#pragma once
// The key map of an idle frame. KEYINPUT holds a 0 bit for every key held down. The tests run in
// a fixed order and each held key acts, so one frame may perform several actions; held keys act
// again in every idle frame (no press detection).

#include <stdint.h>

#include "engine/common/keyinput.h"
#include "engine/logic/enginevars.h"
#include "engine/logic/pagechange.h"
#include "engine/logic/pointer.h"

namespace lw {

// Moves the pointer, or with R held the view, two pixels.
inline void StepTwice(EngineVars &vars, Direction direction, bool scroll)
{
    for (int i = 0; i < 2; ++i) {
        if (scroll)
            ScrollView(vars, direction);
        else
            MovePointer(vars, direction);
    }
}

// readKeys() gives the KEYINPUT value; it is read anew for every test.
template<typename ReadKeys>
void HandleKeys(EngineVars &vars, uint16_t pageCount, ReadKeys readKeys)
{
    const auto held = [&](uint16_t key) { return (readKeys() & key) == 0; };
    if (held(KEY_A))
        FollowLink(vars);
    if (held(KEY_B))
        GoBack(vars);
    if (held(KEY_START))
        GoFirst(vars);
    if (held(KEY_LEFT)) {
        if (held(KEY_L))
            PrevPage(vars);
        else
            StepTwice(vars, Direction::Left, held(KEY_R));
    }
    if (held(KEY_RIGHT)) {
        if (held(KEY_L))
            NextPage(vars, pageCount);
        else
            StepTwice(vars, Direction::Right, held(KEY_R));
    }
    if (held(KEY_UP))
        StepTwice(vars, Direction::Up, held(KEY_R));
    if (held(KEY_DOWN))
        StepTwice(vars, Direction::Down, held(KEY_R));
}

} // namespace lw
