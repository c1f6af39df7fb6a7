#include "engine/logic/music.h"

namespace lw {

namespace {

// The end of the raster area: the furthest end of a page's raster record. Every record of the
// area belongs to a page, so this is where the book data ends. 0 when a record does not lie
// wholly inside the view.
uint32_t RasterAreaEnd(const RomView &rom, const BookIndex &index)
{
    uint32_t end = index.RasterBase;
    for (uint32_t page = 0; page < index.PageCount; ++page) {
        const uint32_t record = index.RasterBase + rom.Read32(index.PageTable[page]);
        if (record < index.RasterBase || !rom.Holds(record, layout::RasterHeaderBytes))
            return 0;
        const uint32_t pixels = uint32_t(rom.Read16(record)) * rom.Read16(record + 2);
        if (pixels > (0xFFFFFFFFu - layout::RasterHeaderBytes) / 2)
            return 0;
        const uint32_t bytes = layout::RasterHeaderBytes + 2 * pixels;
        if (!rom.Holds(record, bytes))
            return 0;
        if (record + bytes > end)
            end = record + bytes;
    }
    return end;
}

} // namespace

void FindMusic(MusicIndex &music, const RomView &rom, const BookIndex &index)
{
    music.PageTunes = 0;
    music.Tunes = 0;
    music.Samples = 0;
    music.SampleBytes = 0;
    music.PageCount = 0;
    music.TuneCount = 0;

    const uint32_t end = RasterAreaEnd(rom, index);
    if (end == 0 || index.PageCount == 0)
        return;
    const uint32_t area = music::AlignUp4(end);
    if (area < end || !rom.Holds(area, music::TrailerBytes))
        return;
    uint32_t words[7];
    for (uint32_t i = 0; i < 7; ++i)
        words[i] = rom.Read32(area + 4 * i);
    if (words[0] != music::Magic || rom.Read32(area + music::TrailerCheck) != music::CheckWord(words))
        return;
    if (rom.Read16(area + music::TrailerVersion) != music::Version
        || rom.Read16(area + music::TrailerFrameSamples) != music::SamplesPerFrame
        || rom.Read16(area + music::TrailerPageCount) != index.PageCount)
        return;

    const uint32_t tuneCount = rom.Read16(area + music::TrailerTuneCount);
    const uint32_t pageTunes = area + rom.Read32(area + music::TrailerPageTunes);
    const uint32_t tunes = area + rom.Read32(area + music::TrailerTunes);
    const uint32_t samples = area + rom.Read32(area + music::TrailerSamples);
    const uint32_t sampleBytes = rom.Read32(area + music::TrailerSampleBytes);
    // Offsets lead forward from the trailer, tables are aligned for their loads, and everything
    // lies inside the view.
    if (pageTunes < area || tunes < area || samples < area)
        return;
    if ((pageTunes & 1) != 0 || (tunes & 3) != 0 || (samples & 3) != 0)
        return;
    if (!rom.Holds(pageTunes, 2 * uint32_t(index.PageCount))
        || !rom.Holds(tunes, music::TuneEntryBytes * tuneCount) || !rom.Holds(samples, sampleBytes))
        return;

    music.PageTunes = pageTunes;
    music.Tunes = tunes;
    music.Samples = samples;
    music.SampleBytes = sampleBytes;
    music.PageCount = index.PageCount;
    music.TuneCount = uint16_t(tuneCount);
}

uint16_t TuneOfPage(const MusicIndex &music, const RomView &rom, int32_t page)
{
    if (music.PageTunes == 0 || page < 0 || page >= int32_t(music.PageCount))
        return music::NoTune;
    const uint16_t tune = rom.Read16(music.PageTunes + 2 * uint32_t(page));
    return tune < music.TuneCount ? tune : music::NoTune;
}

bool TuneSpan(const MusicIndex &music, const RomView &rom, uint16_t tune, uint32_t *start,
              uint32_t *bytes)
{
    if (music.PageTunes == 0 || tune >= music.TuneCount)
        return false;
    const uint32_t entry = music.Tunes + music::TuneEntryBytes * tune;
    const uint32_t offset = rom.Read32(entry);
    const uint32_t frames = rom.Read32(entry + 4);
    constexpr uint32_t frameBytes = music::SamplesPerFrame;
    // Frames and offset small enough that the sums below cannot wrap, and the tune with its wrap
    // copy inside the samples.
    if (frames == 0 || frames > music.SampleBytes / frameBytes || offset > music.SampleBytes
        || (offset & 3) != 0)
        return false;
    const uint32_t length = frames * frameBytes;
    if (length + music::WrapFrames * frameBytes > music.SampleBytes - offset)
        return false;
    *start = music.Samples + offset;
    *bytes = length;
    return true;
}

} // namespace lw
