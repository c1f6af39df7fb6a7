/*
 * Drives the player with buffer output: each test loads a four-note tune written into a fresh
 * temporary folder, starts, stops or pauses it, then pulls samples through Render in device-sized
 * periods. Results are judged by peak levels and by the player's position, length, volume, balance
 * and rate. PlayState is expected to read 2 while playing, 1 when paused and 0 when stopped. A new
 * DoPlay resets the per-piece settings, and a player with nothing loaded ignores every change and
 * renders silence.
 */
#include "media/midifile.h"
#include "media/msplayerclass.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lw {
namespace {

constexpr int SampleRate = 44100; // FluidSynth's default
constexpr int Period = 64;         // FluidSynth's default audio.period-size: what a device asks for

struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;

    // Peak is the largest absolute sample in either channel; PeakOf on an empty channel gives 0.
    float Peak() const { return std::max(PeakOf(left), PeakOf(right)); }
    static float PeakOf(const std::vector<float> &side)
    {
        float peak = 0.0f;
        for (float s : side)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

Stereo RenderSeconds(MSPlayerClass &player, double seconds)
{
    // Whole periods, as a device asks for them, so the player is clocked as it would be.
    const int frames = (int(seconds * SampleRate) + Period - 1) / Period * Period;
    // The frame count is the time rounded up to whole periods: 0.5 s is 22050 samples, which
    // becomes 345 periods or 22080 frames, so the player can run slightly past the time asked.
    Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
    // Each call fills exactly Period frames at offset done, and because frames is a multiple of
    // Period, the last call ends exactly at the end of both buffers.
    for (int done = 0; done < frames; done += Period)
        player.Render(out.left.data() + done, out.right.data() + done, Period);
    return out;
}

class MSPlayerClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // Four loud piano notes, each half a second, at 120 beats a minute.
        QList<MidiNote> notes;
        for (int i = 0; i < 4; ++i)
            notes.append(MidiNote{60 + 2 * i, i * 480, 480, 110});
        mTune = mDir.filePath("MIDI007.mid");
        QFile file(mTune);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeMidiFile(notes, 0, 480, 500000));
    }

    QTemporaryDir mDir;
    QString mTune;
    // Built for buffer output, so nothing goes to a device and the tests pull every sample through
    // Render; gtest builds a new fixture, and so a new player and folder, for each test.
    MSPlayerClass mPlayer{MidiSynth::Output::Buffer};
};

TEST_F(MSPlayerClassTest, PlaysAMidiFileThroughTheSoundFont)
{
    mPlayer.setFileName(mTune);
    mPlayer.DoPlay();
    EXPECT_EQ(mPlayer.PlayState(), 2);
    const Stereo sound = RenderSeconds(mPlayer, 0.5);
    EXPECT_GT(sound.Peak(), 0.01f) << "no sound: is the General MIDI SoundFont installed?";
    EXPECT_GT(mPlayer.Length(), 1.9f);
    // The rendered time is 22080 frames, about 0.5007 s, well inside the 0.05 tolerance; a length
    // over 1.9 allows for four half-second notes lasting about 2 s.
    EXPECT_NEAR(mPlayer.Position(), 0.5f, 0.05f);
}

TEST_F(MSPlayerClassTest, StopSilencesAtOnce)
{
    mPlayer.setFileName(mTune);
    mPlayer.DoPlay();
    ASSERT_GT(RenderSeconds(mPlayer, 0.25).Peak(), 0.01f);
    mPlayer.DoStop();
    EXPECT_EQ(mPlayer.PlayState(), 0);
    // The output is exactly zero straight after DoStop, with no release tail, unlike the pause
    // test, which has to wait for released notes to die away.
    EXPECT_EQ(RenderSeconds(mPlayer, 0.25).Peak(), 0.0f);
}

TEST_F(MSPlayerClassTest, PlayingAgainStartsOnceFromTheBeginning)
{
    // A separate player gives the reference: 1.0 s renders as 690 periods, which is 44160 frames
    // per channel.
    MSPlayerClass fresh(MidiSynth::Output::Buffer);
    fresh.setFileName(mTune);
    fresh.DoPlay();
    const Stereo once = RenderSeconds(fresh, 1.0);

    mPlayer.setFileName(mTune);
    mPlayer.DoPlay();
    RenderSeconds(mPlayer, 0.7);
    // A second DoPlay 0.7 s into the piece must restart it, not continue it or layer a second copy
    // over it.
    mPlayer.DoPlay();
    const Stereo again = RenderSeconds(mPlayer, 1.0);

    // The same samples as a first start, up to synthesis state such as LFO phases: neither a
    // continuation nor two pieces at once, which would differ by the order of the signal.
    ASSERT_EQ(again.left.size(), once.left.size());
    float difference = 0.0f;
    for (size_t i = 0; i < once.left.size(); ++i) {
        difference = std::max(difference, std::fabs(again.left[i] - once.left[i]));
        difference = std::max(difference, std::fabs(again.right[i] - once.right[i]));
    }
    EXPECT_GT(once.Peak(), 0.01f);
    // The bound is 1% of the reference peak, loose enough for synthesis state but far below what a
    // whole second signal would add.
    EXPECT_LT(difference, 0.01f * once.Peak());
}

TEST_F(MSPlayerClassTest, FileThatCannotPlayGivesSilence)
{
    QFile notMidi(mDir.filePath("MIDI008.mid"));
    ASSERT_TRUE(notMidi.open(QIODevice::WriteOnly));
    notMidi.write("not a tune");
    notMidi.close();

    // A path that does not exist, a file that is not MIDI and an empty name are each tried in turn
    // on the same player, which is stopped before the next one.
    for (const QString &name : {mDir.filePath("MIDI009.mid"), notMidi.fileName(), QString()}) {
        SCOPED_TRACE(name.toStdString());
        mPlayer.setFileName(name);
        mPlayer.DoPlay();
        EXPECT_EQ(mPlayer.PlayState(), 2); // a silent piece, released by the next stop
        EXPECT_EQ(RenderSeconds(mPlayer, 0.2).Peak(), 0.0f);
        mPlayer.DoStop();
        EXPECT_EQ(mPlayer.PlayState(), 0);
    }
}

TEST_F(MSPlayerClassTest, StoppedPlayerTakesAndGivesNothing)
{
    // This player never had a file: stop, toggle and setters all leave it as it was, and Rate
    // reads 0 here, whereas a started piece reads 1.
    EXPECT_EQ(mPlayer.PlayState(), 0);
    mPlayer.DoStop();
    mPlayer.DoPlayPause();
    mPlayer.setVolume(-500);
    mPlayer.setRate(2.0f);
    EXPECT_EQ(mPlayer.PlayState(), 0);
    EXPECT_EQ(mPlayer.volume(), 0);
    EXPECT_EQ(mPlayer.Rate(), 0.0f);
    EXPECT_EQ(mPlayer.Length(), 0.0f);
    EXPECT_EQ(RenderSeconds(mPlayer, 0.1).Peak(), 0.0f);
}

TEST_F(MSPlayerClassTest, PauseHoldsThePlaceAndRunGoesOn)
{
    mPlayer.setFileName(mTune);
    mPlayer.DoPlay();
    RenderSeconds(mPlayer, 0.3);
    mPlayer.DoPlayPause();
    EXPECT_EQ(mPlayer.PlayState(), 1);
    // The position is read once the player is paused; it must not move while the paused player
    // keeps being rendered.
    const float pausedAt = mPlayer.Position();
    RenderSeconds(mPlayer, 1.5); // the released notes die away
    EXPECT_EQ(RenderSeconds(mPlayer, 0.1).Peak(), 0.0f);
    EXPECT_FLOAT_EQ(mPlayer.Position(), pausedAt);
    mPlayer.DoPlayPause();
    EXPECT_EQ(mPlayer.PlayState(), 2);
    // A second DoPlayPause resumes from the held place, and sound returns within 0.3 s.
    EXPECT_GT(RenderSeconds(mPlayer, 0.3).Peak(), 0.01f);
}

TEST_F(MSPlayerClassTest, VolumeAndBalanceShapeTheOutput)
{
    mPlayer.setFileName(mTune);
    mPlayer.DoPlay();
    // 10000 turns the sound fully to the right: the left peak must stay below a thousandth of the
    // right one.
    mPlayer.setBalance(10000);
    EXPECT_EQ(mPlayer.Balance(), 10000);
    const Stereo right = RenderSeconds(mPlayer, 0.3);
    EXPECT_LT(Stereo::PeakOf(right.left), 0.001f * Stereo::PeakOf(right.right));
    EXPECT_GT(Stereo::PeakOf(right.right), 0.01f);

    mPlayer.setVolume(-10000);
    EXPECT_EQ(mPlayer.volume(), -10000);
    // At -10000 the output is exactly silent, not merely quiet.
    EXPECT_EQ(RenderSeconds(mPlayer, 0.2).Peak(), 0.0f);
    mPlayer.setVolume(1); // out of range: ignored
    EXPECT_EQ(mPlayer.volume(), -10000);

    mPlayer.DoPlay(); // a new piece starts centred at full volume
    EXPECT_EQ(mPlayer.Balance(), 0);
    EXPECT_EQ(mPlayer.volume(), 0);
    EXPECT_EQ(mPlayer.Rate(), 1.0f);
}

} // namespace
} // namespace lw
