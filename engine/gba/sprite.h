#pragma once
// The pointer sprite on the hardware.

namespace lw {

// Sprite palette and the two pointer images from the engine image; every sprite hidden until the
// first page shows the pointer.
void SetUpPointer();

// HitTest, then the pointer's attributes to sprite entry 0.
void UpdatePointer();

} // namespace lw
