// The tune renderer and its cache in the library: whole frames of normalised 8-bit samples, the
// same bytes for the same file, a rebuild that renders nothing, and silence for what cannot play.

#include "engine/common/musiclayout.h"
#include "media/midifile.h"
#include "media/soundfont.h"
#include "media/tunecache.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace lw::test {
namespace {

constexpr qsizetype FrameBytes = music::SamplesPerFrame;

// `notes` notes of a quarter each at 120 beats a minute: half a second apiece.
QByteArray Melody(int notes, int program, int firstKey)
{
    QList<MidiNote> melody;
    for (int i = 0; i < notes; ++i)
        melody.append(MidiNote{firstKey + (i * 5) % 12, i * 480, 440, 100});
    return MakeMidiFile(melody, program, 480, 500000);
}

int Peak(const QByteArray &samples)
{
    int peak = 0;
    for (char s : samples)
        peak = std::max(peak, std::abs(int(int8_t(s))));
    return peak;
}

class Tunes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(library.EnsureFolders());
        ASSERT_FALSE(FindSoundFont().isEmpty()) << "fluid-soundfont-gm is not installed";
    }

    QString Midi(int number, const QByteArray &bytes)
    {
        const QString path = QStringLiteral("%1/MIDI%2.mid").arg(library.midiFolder()).arg(number, 3, 10, QLatin1Char('0'));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QStringList CacheFiles() const
    {
        return QDir(CachedTuneRenderer::Folder(library)).entryList(QDir::Files);
    }

    QTemporaryDir dir;
    Library library{dir.path()};
};

TEST_F(Tunes, ATuneIsWholeFramesNormalisedAndRenderedTheSameEachTime)
{
    const QString path = Midi(1, Melody(4, 0, 60));
    CachedTuneRenderer first(library);
    const RenderedTune tune = first.Render(path);
    ASSERT_TRUE(tune.ok);
    // Two seconds of notes and a short release, in whole frames.
    EXPECT_EQ(tune.samples.size() % FrameBytes, 0);
    EXPECT_GE(tune.samples.size(), 2 * qsizetype(music::SampleRate));
    EXPECT_LE(tune.samples.size(), 5 * qsizetype(music::SampleRate));
    EXPECT_GE(Peak(tune.samples), 125);
    // The last frame ends in silence, so that the loop joins without a click.
    for (char s : tune.samples.last(32))
        EXPECT_LE(std::abs(int(int8_t(s))), 2);

    QDir(CachedTuneRenderer::Folder(library)).removeRecursively();
    CachedTuneRenderer again(library);
    EXPECT_EQ(again.Render(path).samples, tune.samples);
    EXPECT_EQ(again.rendered(), 1);
}

TEST_F(Tunes, TheCacheServesUnchangedTunesAndRendersChangedOnes)
{
    const QString a = Midi(1, Melody(3, 0, 60));
    const QString b = Midi(2, Melody(3, 40, 67));
    QByteArray first;
    {
        CachedTuneRenderer cold(library);
        first = cold.Render(a).samples;
        cold.Render(b);
        EXPECT_EQ(cold.rendered(), 2);
    }
    EXPECT_EQ(CacheFiles().size(), 2);
    QStringList books;
    ASSERT_TRUE(library.ListBooks(&books));
    EXPECT_TRUE(books.isEmpty()) << "the cache is not a book";

    CachedTuneRenderer warm(library);
    EXPECT_EQ(warm.Render(a).samples, first);
    warm.Render(b);
    EXPECT_EQ(warm.rendered(), 0);

    // Another file under the same name, other settings, or a damaged cache file: rendered anew.
    Midi(1, Melody(5, 0, 60));
    EXPECT_NE(warm.Render(a).samples, first);
    EXPECT_EQ(warm.rendered(), 1);
    TuneRenderSettings shorter;
    shorter.limitSeconds = 1;
    CachedTuneRenderer other(library, shorter);
    other.Render(b);
    EXPECT_EQ(other.rendered(), 1);

    for (const QString &name : CacheFiles()) {
        QFile file(QDir(CachedTuneRenderer::Folder(library)).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 1);
        file.write("\x55");
    }
    CachedTuneRenderer afterDamage(library);
    const RenderedTune again = afterDamage.Render(a);
    EXPECT_EQ(afterDamage.rendered(), 1);
    EXPECT_EQ(again.samples.size() % FrameBytes, 0);
}

TEST_F(Tunes, AMissingOrDamagedFileIsSilentAndAMissingSoundFontFails)
{
    CachedTuneRenderer renderer(library);
    const QString missing = library.midiFolder() + "/MIDI009.mid";
    const RenderedTune none = renderer.Render(missing);
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.samples.isEmpty());
    EXPECT_FALSE(QFile::exists(missing)) << "reading must not create the file";

    QByteArray cut = Melody(4, 0, 60);
    cut[20] = char(0xF7); // a broken event inside the track
    cut.truncate(30);
    for (const QByteArray &bytes :
         {QByteArray("not a MIDI file at all"), QByteArray("MThd\0\0\0\6garbage", 15), cut,
          MakeMidiFile({}, 0, 480, 500000)}) {
        const RenderedTune tune = renderer.Render(Midi(3, bytes));
        EXPECT_TRUE(tune.ok);
        EXPECT_TRUE(tune.samples.isEmpty()) << bytes.toHex().toStdString();
    }

    CachedTuneRenderer withoutFont(library, {}, QString());
    const RenderedTune failed = withoutFont.Render(Midi(1, Melody(2, 0, 60)));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
}

TEST_F(Tunes, ALongTuneIsCutAtTheLimitWithAFade)
{
    TuneRenderSettings settings;
    settings.limitSeconds = 1;
    settings.fadeMillis = 500;
    CachedTuneRenderer renderer(library, settings);
    const RenderedTune tune = renderer.Render(Midi(4, Melody(8, 19, 60))); // four seconds of organ
    ASSERT_TRUE(tune.ok);
    const qsizetype limit = qsizetype(music::SampleRate);
    EXPECT_EQ(tune.samples.size(), (limit + FrameBytes - 1) / FrameBytes * FrameBytes);
    // Loud before the fade, near silence at its end.
    EXPECT_GE(Peak(tune.samples.first(limit / 2)), 100);
    EXPECT_LE(Peak(tune.samples.sliced(limit - 100)), 3);
}

TEST_F(Tunes, TheReleaseEndsOnceItIsBelowTheLeastStep)
{
    // Organ, one beat: half a second of the note, then its release dies away slowly.
    const RenderedTune tune =
        CachedTuneRenderer(library).Render(Midi(5, MakeMidiFile({MidiNote{64, 0, 480, 100}}, 19, 480, 500000)));
    ASSERT_TRUE(tune.ok);
    EXPECT_GE(Peak(tune.samples.first(music::SampleRate / 2)), 120);
    // Not the seconds of release FluidSynth plays on for: what is left of it rounds to silence.
    EXPECT_LT(tune.samples.size(), 2 * qsizetype(music::SampleRate));
    for (char s : tune.samples.last(FrameBytes))
        EXPECT_LE(std::abs(int(int8_t(s))), 2);
}

} // namespace
} // namespace lw::test
