#pragma once
// The pointer over the page: link hit test, movement, view scrolling and its sprite attributes.

#include <stdint.h>

#include "engine/logic/enginevars.h"
#include "engine/logic/romview.h"

namespace lw {

enum class Direction : uint8_t { Left, Right, Up, Down };

// HoverTarget = target of the first item (record order) whose rectangle holds the pointer, or -1.
void HitTest(EngineVars &vars, const RomView &rom);

// One pixel; the pointer never leaves the picture, and the view follows it at the screen edge.
void MovePointer(EngineVars &vars, Direction direction);

// One pixel of view; the pointer keeps its picture position unless it would leave the screen.
void ScrollView(EngineVars &vars, Direction direction);

// Sprite tiles of the two pointer images (256 colours, one-dimensional mapping).
constexpr uint16_t ArrowTile = 512;
constexpr uint16_t HandTile = 528;

// Attribute bits of the pointer sprite: 256 colours, horizontal shape, size 2 (32 x 16).
constexpr uint16_t PointerAttr0Bits = 0x2000 | 0x4000;
constexpr uint16_t PointerAttr1Bits = 0x8000;

struct SpriteAttributes
{
    uint16_t attr0;
    uint16_t attr1;
    uint16_t attr2;
    uint16_t fill; // the fourth word, always 0
};

// The pointer sprite for the current pointer, view and hover target; its hot spot is column 16.
SpriteAttributes PointerAttributes(const EngineVars &vars);

} // namespace lw
