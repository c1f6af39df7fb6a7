#pragma once
// Layout of the music area that a cartridge image built with music carries behind its raster
// area, and the sound format the engine streams. Shared by the builder on the host and the engine
// on the handheld (freestanding).
//
// The area starts at the raster area's end rounded up to 4 bytes; the engine finds that end from
// the page entries. Every offset is counted from the area's first byte:
//   0   trailer, 32 bytes (below)
//   32  page tunes: one 16-bit tune number per page, NoTune for a silent page
//   ..  tune table: per tune a 32-bit offset of its samples and a 32-bit frame count
//   ..  samples: per tune, frame count x SamplesPerFrame signed 8-bit samples, then the first
//       WrapFrames frames once more, so that a late restart still finds the tune's opening
// An image without the area has something else there (or nothing), which the trailer's magic and
// check word tell apart.

#include <stdint.h>

namespace lw::music {

// Timer 0 overflows every 924 cycles: 16,777,216 / 924 = 18,157 samples a second, exactly 304 in
// each 280,896-cycle frame, so a tune of whole frames loops in step with the frame loop.
constexpr uint32_t CyclesPerSample = 924;
constexpr uint32_t SamplesPerFrame = 304;
constexpr uint32_t CyclesPerFrame = CyclesPerSample * SamplesPerFrame; // 280,896
constexpr uint32_t SampleRate = 16777216u / CyclesPerSample;           // 18,157
constexpr uint32_t WrapFrames = 2;

constexpr uint32_t Magic = 0x554D574Cu; // "LWMU"
constexpr uint16_t Version = 1;
constexpr uint16_t NoTune = 0xFFFF;

// Trailer fields.
constexpr uint32_t TrailerMagic = 0;        // 32-bit Magic
constexpr uint32_t TrailerVersion = 4;      // 16-bit Version
constexpr uint32_t TrailerFrameSamples = 6; // 16-bit SamplesPerFrame
constexpr uint32_t TrailerPageCount = 8;    // 16-bit, the book's page count
constexpr uint32_t TrailerTuneCount = 10;   // 16-bit
constexpr uint32_t TrailerPageTunes = 12;   // 32-bit offset of the page tunes
constexpr uint32_t TrailerTunes = 16;       // 32-bit offset of the tune table
constexpr uint32_t TrailerSamples = 20;     // 32-bit offset of the samples
constexpr uint32_t TrailerSampleBytes = 24; // 32-bit length of the samples
constexpr uint32_t TrailerCheck = 28;       // 32-bit CheckWord of the seven words before it
constexpr uint32_t TrailerBytes = 32;

constexpr uint32_t TuneEntryBytes = 8; // 32-bit sample offset (from the samples), 32-bit frames

// The check word: the trailer's first seven 32-bit words folded with a rotate and an add, so that
// open-bus reads or stray data behind the raster area never pass for a trailer.
constexpr uint32_t CheckWord(const uint32_t (&words)[7])
{
    uint32_t check = 0x9E3779B9u;
    for (uint32_t word : words)
        check = ((check << 5) | (check >> 27)) + (word ^ 0xA5A5A5A5u);
    return check;
}

constexpr uint32_t AlignUp4(uint32_t value)
{
    return (value + 3u) & ~3u;
}

} // namespace lw::music
