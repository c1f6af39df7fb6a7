// Page tunes without the emulator: the music area the builder appends, the engine's reading of
// it, the frame steps that keep the stream going, and the build option.

#include "engine/common/musiclayout.h"
#include "engine/logic/bookindex.h"
#include "engine/logic/music.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "rom/musicdata.h"
#include "tests/rom/romfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace lw::test {
namespace {

constexpr uint32_t FrameBytes = music::SamplesPerFrame;

// A tune of `frames` frames whose every sample tells where it is.
QByteArray Tune(int frames, int seed)
{
    QByteArray samples(frames * FrameBytes, '\0');
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char((i * 7 + seed * 31) % 251 - 125);
    return samples;
}

// The image of a book of pictures of different sizes, assembled from stand-in resources.
QByteArray BookImage(int pages)
{
    Book book;
    book.BookName = "tunes";
    FakePictures pictures;
    for (int page = 0; page < pages; ++page) {
        const QString path = QStringLiteral("p%1.png").arg(page % 3);
        pictures.Add(path, SolidRaster(3 + page % 3, 2, qRgb(10, 20, 30)));
        book.AddPage(path);
    }
    const RomBuild build = AssembleRom(book, FakeSources(), pictures.Converter());
    EXPECT_TRUE(build.ok) << build.reason.toStdString();
    return build.image;
}

RomView ViewOf(const QByteArray &image)
{
    return RomView{reinterpret_cast<const uint8_t *>(image.constData()), uint32_t(image.size())};
}

struct Indexed
{
    BookIndex index;
    MusicIndex music;
};

Indexed IndexImage(const QByteArray &image)
{
    Indexed out{};
    IndexBook(out.index, ViewOf(image));
    FindMusic(out.music, ViewOf(image), out.index);
    return out;
}

uint32_t Address(qsizetype offset)
{
    return layout::CartridgeBase + uint32_t(offset);
}

// ---- The area and the engine's reading of it --------------------------------------------------

TEST(MusicArea, LiesBehindTheRasterAreaAndGivesEachPageItsTune)
{
    QByteArray image = BookImage(4);
    const qsizetype bookEnd = image.size();
    const QByteArray before = image;
    const QList<QByteArray> tunes{Tune(3, 1), Tune(1, 2)};
    QString reason;
    ASSERT_TRUE(AppendMusicArea(image, MusicArea({1, 0, music::NoTune, 1}, tunes), &reason));

    // Everything before stays; the area starts at the next 4-byte boundary.
    EXPECT_EQ(image.first(bookEnd), before);
    const qsizetype area = (bookEnd + 3) / 4 * 4;
    EXPECT_EQ(image.sliced(bookEnd, area - bookEnd), QByteArray(area - bookEnd, '\0'));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(image.constData() + area), music::Magic);

    const Indexed got = IndexImage(image);
    const RomView rom = ViewOf(image);
    ASSERT_NE(got.music.PageTunes, 0u);
    EXPECT_EQ(got.music.PageTunes, Address(area) + music::TrailerBytes);
    EXPECT_EQ(got.music.TuneCount, 2);
    // Pages -1 to 4: none before the first page or behind the last.
    const std::vector<uint16_t> expected{music::NoTune, 1, 0, music::NoTune, 1, music::NoTune};
    for (int page = -1; page < 5; ++page)
        EXPECT_EQ(TuneOfPage(got.music, rom, page), expected[size_t(page + 1)]) << page;

    // Each tune's samples, then its opening again as the wrap copy (round again when shorter).
    for (uint16_t tune = 0; tune < 2; ++tune) {
        uint32_t start = 0, bytes = 0;
        ASSERT_TRUE(TuneSpan(got.music, rom, tune, &start, &bytes));
        EXPECT_EQ(bytes, uint32_t(tunes[tune].size()));
        const QByteArray stored = image.sliced(start - layout::CartridgeBase,
                                               bytes + music::WrapFrames * FrameBytes);
        QByteArray wanted = tunes[tune];
        while (wanted.size() < stored.size())
            wanted += tunes[tune];
        EXPECT_EQ(stored, wanted.first(stored.size())) << tune;
        EXPECT_EQ(start % 4, 0u);
    }
    uint32_t start = 0, bytes = 0;
    EXPECT_FALSE(TuneSpan(got.music, rom, 2, &start, &bytes));
}

TEST(MusicArea, AnImageWithoutOrWithADamagedAreaHasNoMusic)
{
    const QByteArray plain = BookImage(3);
    EXPECT_EQ(IndexImage(plain).music.PageTunes, 0u);

    QByteArray image = plain;
    QString reason;
    ASSERT_TRUE(AppendMusicArea(image, MusicArea({0, 0, 0}, {Tune(2, 5)}), &reason));
    const qsizetype area = (plain.size() + 3) / 4 * 4;
    ASSERT_NE(IndexImage(image).music.PageTunes, 0u);

    // Any changed trailer field, a trailer cut off, or a page count that is not the book's.
    for (uint32_t field : {music::TrailerMagic, music::TrailerVersion, music::TrailerFrameSamples,
                           music::TrailerPageCount, music::TrailerTuneCount,
                           music::TrailerPageTunes, music::TrailerTunes, music::TrailerSamples,
                           music::TrailerSampleBytes, music::TrailerCheck}) {
        QByteArray damaged = image;
        damaged[area + field] = char(damaged[area + field] ^ 0x10);
        EXPECT_EQ(IndexImage(damaged).music.PageTunes, 0u) << "field at " << field;
    }
    EXPECT_EQ(IndexImage(image.first(area + music::TrailerBytes - 1)).music.PageTunes, 0u);
    EXPECT_EQ(IndexImage(image.first(image.size() - 1)).music.PageTunes, 0u);

    QByteArray otherCount = plain;
    ASSERT_TRUE(AppendMusicArea(otherCount, MusicArea({0, 0}, {Tune(2, 5)}), &reason));
    EXPECT_EQ(IndexImage(otherCount).music.PageTunes, 0u);
}

TEST(MusicArea, RefusesAnImageBeyondTheCartridgeWindow)
{
    QByteArray image(RomWindowBytes - 100, 'x');
    const QByteArray before = image;
    QString reason;
    EXPECT_FALSE(AppendMusicArea(image, QByteArray(101, 'm'), &reason));
    EXPECT_TRUE(reason.contains(QString::number(RomWindowBytes))) << reason.toStdString();
    EXPECT_EQ(image, before);
    EXPECT_TRUE(AppendMusicArea(image, QByteArray(100, 'm'), &reason));
    EXPECT_EQ(image.size(), qsizetype(RomWindowBytes));
}

// ---- The frame steps ------------------------------------------------------------------------

// The sound hardware as the steps see it: a sample counter the test advances, and the restarts.
struct FakeSound
{
    uint16_t count = 0;
    std::vector<uint32_t> restarts; // 0: silence

    uint16_t SampleCount() { return count; }
    void StreamFrom(uint32_t address) { restarts.push_back(address); }
    void StreamSilence() { restarts.push_back(0); }
};

class MusicSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        image = BookImage(4);
        QString reason;
        ASSERT_TRUE(AppendMusicArea(
            image, MusicArea({0, 0, 1, music::NoTune}, {Tune(3, 1), Tune(2, 2)}), &reason));
        got = IndexImage(image);
        ASSERT_TRUE(TuneSpan(got.music, ViewOf(image), 0, &startA, &bytesA));
        ASSERT_TRUE(TuneSpan(got.music, ViewOf(image), 1, &startB, &bytesB));
        StartMusicState(state, sound.count);
        vars.EngineState = Idle;
        vars.FadeLevel = 0;
    }

    // One frame step after `samples` samples were played; `shown` is the page that has just
    // been loaded (the first fade-in step), -1 for an ordinary step.
    void Step(uint32_t samples = FrameBytes, int shown = -1)
    {
        sound.count = uint16_t(sound.count + samples);
        if (shown >= 0) {
            vars.CurrentPage = int16_t(shown);
            vars.EngineState = FadingIn;
            vars.FadeLevel = -TransitionLevels;
        } else {
            vars.EngineState = Idle;
            vars.FadeLevel = 0;
        }
        MusicStep(state, got.music, vars, ViewOf(image), sound);
    }

    QByteArray image;
    Indexed got{};
    uint32_t startA = 0, bytesA = 0, startB = 0, bytesB = 0;
    MusicState state{};
    EngineVars vars{};
    FakeSound sound;
};

TEST_F(MusicSteps, StartKeepGoingSwitchAndFallSilentAtTheLoadedPage)
{
    Step();
    EXPECT_TRUE(sound.restarts.empty()) << "silent until a page is shown";
    Step(FrameBytes, 0);
    EXPECT_EQ(sound.restarts, (std::vector<uint32_t>{startA}));
    Step();
    Step(FrameBytes, 1); // the same tune plays on
    EXPECT_EQ(sound.restarts.size(), 1u);
    EXPECT_EQ(state.Position, 2 * FrameBytes);
    Step(FrameBytes, 2);
    EXPECT_EQ(sound.restarts.back(), startB);
    Step(FrameBytes, 3);
    EXPECT_EQ(sound.restarts.back(), 0u);
    Step();
    Step(FrameBytes, 3); // silent on silent: nothing to do
    EXPECT_EQ(sound.restarts.size(), 3u);
}

TEST_F(MusicSteps, ATuneRestartsBehindItsLastByteEvenAfterLateSteps)
{
    Step(FrameBytes, 0);
    Step();
    Step();
    EXPECT_EQ(sound.restarts.size(), 1u);
    Step(); // three frames played: the end
    EXPECT_EQ(sound.restarts, (std::vector<uint32_t>{startA, startA}));
    EXPECT_EQ(state.Position, 0u);

    // A step held up: two frames at once. The stream has read one frame into the wrap copy.
    Step();
    Step();
    Step(2 * FrameBytes);
    EXPECT_EQ(sound.restarts.back(), startA + FrameBytes);
    EXPECT_EQ(state.Position, FrameBytes);

    // The sample counter wraps at 65,536 without losing count.
    sound.count = 0xFFF0;
    state.SampleCount = uint16_t(0xFFF0 - FrameBytes);
    state.Position = 0;
    Step(0);
    EXPECT_EQ(state.Position, FrameBytes);

    // Held up longer than the wrap copy reaches: the tune starts afresh.
    state.Position = 0;
    Step(bytesA + (music::WrapFrames + 1) * FrameBytes);
    EXPECT_EQ(sound.restarts.back(), startA);
    EXPECT_EQ(state.Position, 0u);
}

TEST_F(MusicSteps, AnImageWithoutMusicTouchesNoHardware)
{
    image = BookImage(4);
    got = IndexImage(image);
    Step(FrameBytes, 0);
    Step();
    EXPECT_TRUE(sound.restarts.empty());
}

TEST_F(MusicSteps, ATuneEntryOutsideTheSamplesIsSilent)
{
    const qsizetype tunes = got.music.Tunes - layout::CartridgeBase;
    qToLittleEndian(uint32_t(0x7FFFFFFF), image.data() + tunes + 4); // tune 0's frame count
    Step(FrameBytes, 0);
    EXPECT_EQ(sound.restarts, (std::vector<uint32_t>{0}));
    Step(FrameBytes, 2);
    EXPECT_EQ(sound.restarts.back(), startB);
}

// ---- The build option -----------------------------------------------------------------------

// Tunes by file name; files it does not know are silent. Counts what it was asked for.
class FakeRenderer : public TuneRenderer
{
public:
    RenderedTune Render(const QString &midiPath) override
    {
        asked.append(QFileInfo(midiPath).fileName());
        if (!failure.isEmpty())
            return RenderedTune{false, failure, {}};
        return RenderedTune{true, {}, tunes.value(QFileInfo(midiPath).fileName())};
    }
    QHash<QString, QByteArray> tunes;
    QStringList asked;
    QString failure;
};

TEST(BookMusic, EachDistinctFileIsRenderedOnceAndSilentTunesDropOut)
{
    QTemporaryDir dir;
    const Library library(dir.path());
    Book book;
    for (int32_t midi : {7, 255, 7, 1007, 3, 12})
        book.AddPage(QStringLiteral("p.png")), book.SetMidiId(book.PageCount - 1, midi);
    const BookTunes tunes = CollectTunes(book, library.midiFolder());
    EXPECT_EQ(tunes.pageTunes, (QList<uint16_t>{0, music::NoTune, 0, 0, 1, 2}));
    EXPECT_EQ(tunes.files, (QStringList{library.midiFolder() + "/MIDI007.mid",
                                        library.midiFolder() + "/MIDI003.mid",
                                        library.midiFolder() + "/MIDI012.mid"}));
    EXPECT_EQ(TuneFilePath("M", 1255), QString());
    EXPECT_EQ(TuneFilePath("M", -4), QString());
    EXPECT_EQ(TuneFilePath("M", 0), QString("M/MIDI000.mid"));

    FakeRenderer renderer;
    renderer.tunes.insert("MIDI007.mid", Tune(2, 7));
    renderer.tunes.insert("MIDI012.mid", Tune(1, 12)); // MIDI003 is silent
    QByteArray image = BookImage(6);
    QString reason;
    ASSERT_TRUE(AddBookMusic(image, book, library, renderer, &reason)) << reason.toStdString();
    EXPECT_EQ(renderer.asked, (QStringList{"MIDI007.mid", "MIDI003.mid", "MIDI012.mid"}));

    const Indexed got = IndexImage(image);
    const RomView rom = ViewOf(image);
    EXPECT_EQ(got.music.TuneCount, 2);
    const std::vector<uint16_t> expected{0, music::NoTune, 0, 0, music::NoTune, 1};
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(TuneOfPage(got.music, rom, page), expected[size_t(page)]) << page;
}

TEST(BookMusic, TheBuildRefusesWhatCannotBeRenderedOrIsTooLargeAndKeepsTheFormerImage)
{
    QTemporaryDir dir;
    const Library library(dir.path());
    ASSERT_TRUE(library.EnsureFolders());
    Book book;
    book.BookName = "tunes";
    book.AddPage(QStringLiteral("missing.png"));
    book.SetMidiId(0, 1);
    const QString imagePath = library.CartridgeFilePath(book.BookName);
    QFile former(imagePath);
    ASSERT_TRUE(former.open(QIODevice::WriteOnly));
    former.write("former image");
    former.close();

    FakeRenderer failing;
    failing.failure = "no SoundFont";
    FakeRenderer huge;
    huge.tunes.insert("MIDI001.mid", QByteArray(RomWindowBytes / FrameBytes * FrameBytes, 'x'));
    FakeRenderer notWhole;
    notWhole.tunes.insert("MIDI001.mid", QByteArray(FrameBytes + 1, 'x'));
    for (FakeRenderer *renderer : {&failing, &huge, &notWhole}) {
        QByteArray image = BookImage(1);
        const QByteArray before = image;
        QString reason;
        EXPECT_FALSE(AddBookMusic(image, book, library, *renderer, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(image, before);
    }

    // Through MakeRom: not made, the reason given, the former image untouched.
    const MakeRomResult result = MakeRom(book, library, ConvertPictureForRom, RomOptions{&huge});
    EXPECT_EQ(result.status, MakeRomResult::Status::NotMade);
    EXPECT_TRUE(result.reason.startsWith("with its music the image would be"))
        << result.reason.toStdString();
    QFile check(imagePath);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("former image"));
}

} // namespace
} // namespace lw::test
