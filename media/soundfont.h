#pragma once

#include <QString>

namespace lw {

// The General MIDI SoundFont the music preview plays with: the one scripts/setup installs,
// else the system's default GM SoundFont. Empty when neither is there.
QString FindSoundFont();

} // namespace lw
