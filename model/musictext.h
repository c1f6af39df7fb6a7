#pragma once

#include <QString>

#include <cstdint>

namespace lw {

// The music text of a page: the last three decimal digits of its music number, each by the
// number-to-text rule ("007" for 7, "255" for 1255). The preview plays MIDI<text>.mid unless
// the text is "255".
QString MusicText(int32_t midiId);

// The music file the preview plays for a page, or an empty text for no music.
QString MusicFilePath(const QString &midiFolder, int32_t midiId);

} // namespace lw
