#pragma once
// Page changes started by the keys. Each change that happens hands over to the transition state
// machine: the old page fades out, the new one is loaded and fades in.

#include <stdint.h>

#include "engine/logic/enginevars.h"

namespace lw {

void BeginPageChange(EngineVars &vars);

void FollowLink(EngineVars &vars);
void GoBack(EngineVars &vars);
void GoFirst(EngineVars &vars);
void NextPage(EngineVars &vars, uint16_t pageCount);
void PrevPage(EngineVars &vars);

} // namespace lw
