#pragma once
// The handheld's keys as KEYINPUT bits: the engine reads them (0 = held), the emulator harness and
// the editor's Play window press them.

#include <stdint.h>

namespace lw {

constexpr uint16_t KEY_A = 1 << 0;
constexpr uint16_t KEY_B = 1 << 1;
constexpr uint16_t KEY_SELECT = 1 << 2;
constexpr uint16_t KEY_START = 1 << 3;
constexpr uint16_t KEY_RIGHT = 1 << 4;
constexpr uint16_t KEY_LEFT = 1 << 5;
constexpr uint16_t KEY_UP = 1 << 6;
constexpr uint16_t KEY_DOWN = 1 << 7;
constexpr uint16_t KEY_R = 1 << 8;
constexpr uint16_t KEY_L = 1 << 9;

} // namespace lw
