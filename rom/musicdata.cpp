/*
 * Builds the optional music area that follows a cartridge image. CollectTunes maps each page's
 * music number to a file and numbers the distinct files in first-use order. AddBookMusic renders
 * each file once, drops silent ones and renumbers the pages to match. MusicArea then lays out the
 * trailer fields in the first TrailerBytes bytes, a page table, a tune table and the samples, each
 * tune followed by a wrap copy. AppendMusicArea pads the image to a 4-byte boundary and appends
 * the area only if the cartridge window still holds the result.
 */
#include "rom/musicdata.h"

#include "model/musictext.h"

#include "engine/common/musiclayout.h"
#include "engine/logic/romview.h"
#include "model/library.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace lw {

namespace {

// Writes in place without growing the array, so at + 2 must lie within bytes.
void Put16(QByteArray &bytes, qsizetype at, uint16_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Writes in place without growing the array, so at + 4 must lie within bytes.
void Put32(QByteArray &bytes, qsizetype at, uint32_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

QString TuneFilePath(const QString &midiFolder, int32_t midiId)
{
    // The file the preview plays; a negative number gives the handheld no tune.
    return midiId < 0 ? QString() : MusicFilePath(midiFolder, midiId);
}

// Each distinct path gets the next index in first-use order: pages using files A, none, B, A give
// pageTunes 0, NoTune, 1, 0 and files [A, B]. Paths compare exactly, so two music numbers that
// give the same path share one tune.
BookTunes CollectTunes(const Book &book, const QString &midiFolder)
{
    BookTunes tunes;
    QHash<QString, uint16_t> known;
    for (const PageEntry &page : book.Pages) {
        const QString path = TuneFilePath(midiFolder, page.MidiId);
        if (path.isEmpty()) {
            tunes.pageTunes.append(music::NoTune);
            continue;
        }
        auto found = known.constFind(path);
        if (found == known.cend()) {
            // insert returns an iterator to the new entry, so found serves a new path and a known
            // one alike.
            found = known.insert(path, uint16_t(tunes.files.size()));
            tunes.files.append(path);
        }
        tunes.pageTunes.append(*found);
    }
    return tunes;
}

QByteArray MusicArea(const QList<uint16_t> &pageTunes, const QList<QByteArray> &tunes)
{
    // Bytes per frame equal samples per frame because each sample is one byte.
    constexpr uint32_t frameBytes = music::SamplesPerFrame;
    constexpr uint32_t wrapBytes = music::WrapFrames * frameBytes;
    const uint32_t pageTable = music::TrailerBytes;
    // The page table holds one 16-bit tune number per page, right after the trailer. The tune
    // table starts at the next multiple of 4: with 3 pages the page table takes 6 bytes, and the
    // tune table starts at AlignUp4(TrailerBytes + 6).
    const uint32_t tuneTable = music::AlignUp4(pageTable + 2 * uint32_t(pageTunes.size()));
    // samples is the offset of the first sample byte, after one TuneEntryBytes entry per tune.
    const uint32_t samples = tuneTable + music::TuneEntryBytes * uint32_t(tunes.size());
    uint32_t sampleBytes = 0;
    // Each tune takes its own length plus wrapBytes for its wrap copy.
    for (const QByteArray &tune : tunes)
        sampleBytes += uint32_t(tune.size()) + wrapBytes;

    // Zero-filled, so alignment padding reads as 0.
    QByteArray area(qsizetype(samples) + sampleBytes, '\0');
    for (qsizetype page = 0; page < pageTunes.size(); ++page)
        Put16(area, pageTable + 2 * page, pageTunes[page]);
    uint32_t offset = 0;
    for (qsizetype i = 0; i < tunes.size(); ++i) {
        const QByteArray &tune = tunes[i];
        // A tune entry holds the tune's offset within the sample block, then its length in whole
        // frames; the frame count leaves out the wrap copy.
        Put32(area, tuneTable + music::TuneEntryBytes * i, offset);
        Put32(area, tuneTable + music::TuneEntryBytes * i + 4, uint32_t(tune.size()) / frameBytes);
        char *out = area.data() + samples + offset;
        // The wrap loop after this indexes modulo tune.size(), so it needs the non-empty tunes
        // that AddBookMusic passes in by dropping silent ones.
        std::copy(tune.cbegin(), tune.cend(), out);
        // The wrap copy: the tune's opening once more, round again for a tune shorter than it.
        for (uint32_t j = 0; j < wrapBytes; ++j)
            out[tune.size() + j] = tune[j % tune.size()];
        offset += uint32_t(tune.size()) + wrapBytes;
    }

    // The trailer is filled only after the tables, and the check word last, because that word is
    // computed from the seven words written before it.
    Put32(area, music::TrailerMagic, music::Magic);
    Put16(area, music::TrailerVersion, music::Version);
    Put16(area, music::TrailerFrameSamples, music::SamplesPerFrame);
    Put16(area, music::TrailerPageCount, uint16_t(pageTunes.size()));
    Put16(area, music::TrailerTuneCount, uint16_t(tunes.size()));
    Put32(area, music::TrailerPageTunes, pageTable);
    Put32(area, music::TrailerTunes, tuneTable);
    Put32(area, music::TrailerSamples, samples);
    Put32(area, music::TrailerSampleBytes, sampleBytes);
    // The check word covers the area's first 28 bytes, read back as seven little-endian 32-bit
    // words.
    uint32_t words[7];
    for (int i = 0; i < 7; ++i)
        words[i] = qFromLittleEndian<uint32_t>(area.constData() + 4 * i);
    Put32(area, music::TrailerCheck, music::CheckWord(words));
    return area;
}

bool AppendMusicArea(QByteArray &image, const QByteArray &area, QString *reason)
{
    // The area starts at the image's end rounded up to 4: an image of 1001 bytes gets 3 zero
    // bytes, and the area starts at 1004.
    const qint64 start = music::AlignUp4(uint32_t(image.size()));
    const qint64 total = start + area.size();
    // Both the image as it stands and the grown one are tested; on failure nothing has been
    // appended, so the image is unchanged.
    if (image.size() > qint64(RomWindowBytes) || total > qint64(RomWindowBytes)) {
        *reason = QStringLiteral("with its music the image would be %1 bytes; the handheld reads "
                                 "at most %2 bytes of a cartridge")
                      .arg(total)
                      .arg(RomWindowBytes);
        return false;
    }
    image.append(QByteArray(start - image.size(), '\0'));
    image.append(area);
    return true;
}

bool AddBookMusic(QByteArray &image, const Book &book, const Library &library,
                  TuneRenderer &renderer, QString *reason)
{
    constexpr qsizetype frameBytes = music::SamplesPerFrame;
    BookTunes tunes = CollectTunes(book, library.midiFolder());

    // Silent tunes drop out: their pages play nothing, and the others close up.
    QList<QByteArray> samples;
    // Maps a collected tune index to its index among the non-silent tunes; silent ones keep
    // NoTune, so their pages fall silent after the remap below.
    QList<uint16_t> renumbered(tunes.files.size(), music::NoTune);
    qint64 bytes = 0;
    for (qsizetype i = 0; i < tunes.files.size(); ++i) {
        RenderedTune tune = renderer.Render(tunes.files[i]);
        // A render failure ends the whole music step before anything touches the image.
        if (!tune.ok) {
            *reason = tune.reason;
            return false;
        }
        if (tune.samples.isEmpty())
            continue;
        // MusicArea stores lengths in whole frames, dividing with truncation, so a tune with a
        // partial frame is refused here.
        if (tune.samples.size() % frameBytes != 0) {
            *reason = QStringLiteral("the tune %1 is not a whole number of frames")
                          .arg(tunes.files[i]);
            return false;
        }
        // A running total ends the step as soon as the samples alone exceed the window, before any
        // later file is rendered.
        bytes += tune.samples.size();
        if (bytes > qint64(RomWindowBytes)) {
            *reason = QStringLiteral("the tunes alone are more than the %1 bytes the handheld "
                                     "reads of a cartridge")
                          .arg(RomWindowBytes);
            return false;
        }
        renumbered[i] = uint16_t(samples.size());
        samples.append(std::move(tune.samples));
    }
    // With files A (silent), B and C, renumbered is NoTune, 0, 1: a page that played 2 now plays
    // 1, and one that played 0 now plays NoTune.
    for (uint16_t &tune : tunes.pageTunes) {
        if (tune != music::NoTune)
            tune = renumbered[tune];
    }
    return AppendMusicArea(image, MusicArea(tunes.pageTunes, samples), reason);
}

} // namespace lw
