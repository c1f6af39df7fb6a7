/*
 * Plays one MIDI file through a FluidSynth player driven by a MidiSynth. DoPlay always stops
 * first, then builds a fresh player and resets balance, volume and rate. If the file is a MIDI
 * file, the start waits until the SoundFont has loaded. DoStop deletes the player and silences the
 * synth. Position, seek and length turn ticks into seconds using the division from the file header
 * and the player's current tempo. Volume and balance, in hundredths of a decibel, become per-side
 * factors handed to the synth.
 */
#include "media/msplayerclass.h"

#include "media/soundfont.h"

#include <QFile>

#include <fluidsynth.h>

#include <cmath>

namespace lw {

namespace {

constexpr int32_t MinLevel = -10000;
constexpr int32_t MaxLevel = 10000;

// Division word of a Standard MIDI File header (bytes 12 and 13, big-endian); 0 if unreadable.
int ReadDivision(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(14);
    if (head.size() < 14 || !head.startsWith("MThd"))
        return 0;
    // The signed 16-bit cast makes an SMPTE division negative.
    return int16_t(uint8_t(head[12]) << 8 | uint8_t(head[13]));
}

float DecibelsToFactor(int32_t hundredths)
{
    // -600 gives about 0.5 and -2000 gives 0.1. At or below -10000 the factor is exactly 0.
    return hundredths <= MinLevel ? 0.0f : float(std::pow(10.0, hundredths / 2000.0));
}

} // namespace

MSPlayerClass::MSPlayerClass(MidiSynth::Output output)
    : mSynth(std::make_unique<MidiSynth>(output, FindSoundFont()))
{
}

MSPlayerClass::~MSPlayerClass()
{
    DoStop();
}

void MSPlayerClass::DoStop()
{
    if (!mPlayer)
        return;
    // The pending start captures the raw player pointer. It must be cancelled before the player is
    // deleted, or the loader thread could start a freed player.
    mSynth->CancelStart();
    delete_fluid_player(mPlayer);
    mPlayer = nullptr;
    mSynth->Silence();
    mPaused = false;
    mHasPiece = false;
    mDivision = 0;
}

void MSPlayerClass::DoPlay()
{
    DoStop();
    mPlayer = new_fluid_player(mSynth->synth());
    if (!mPlayer)
        return;
    mBalance = 0;
    mVolume = 0;
    mRate = 1.0f;
    ApplyLevels();
    // A file that is missing or no MIDI file leaves the player empty: it plays silence.
    const QByteArray path = QFile::encodeName(mFileName);
    if (mFileName.isEmpty() || !fluid_is_midifile(path.constData()))
        return;
    if (fluid_player_add(mPlayer, path.constData()) != FLUID_OK)
        return;
    mHasPiece = true;
    mDivision = ReadDivision(mFileName);
    fluid_player_t *player = mPlayer;
    mSynth->StartWhenLoaded([player] { fluid_player_play(player); });
}

void MSPlayerClass::DoPlayPause()
{
    if (!mPlayer)
        return;
    // Pausing stops the player and releases held notes. Resuming queues a play again, but only
    // when a piece was actually added.
    if (PlayState() == 2) {
        mSynth->CancelStart();
        fluid_player_stop(mPlayer);
        fluid_synth_all_notes_off(mSynth->synth(), -1);
        mPaused = true;
    } else {
        mPaused = false;
        if (mHasPiece) {
            fluid_player_t *player = mPlayer;
            mSynth->StartWhenLoaded([player] { fluid_player_play(player); });
        }
    }
}

int32_t MSPlayerClass::PlayState() const
{
    if (!mPlayer)
        return 0;
    return mPaused ? 1 : 2;
}

double MSPlayerClass::SecondsPerTick() const
{
    if (!mPlayer || mDivision == 0)
        return 0.0;
    if (mDivision < 0) {
        // SMPTE timing: frames per second in the high byte (negated), ticks per frame low.
        const int framesPerSecond = -(mDivision >> 8);
        const int ticksPerFrame = mDivision & 0xFF;
        return framesPerSecond > 0 && ticksPerFrame > 0
                   ? 1.0 / (double(framesPerSecond) * ticksPerFrame)
                   : 0.0;
    }
    const int microsPerQuarter = fluid_player_get_midi_tempo(mPlayer);
    // Example: 500000 microseconds per quarter with a division of 480 gives about 0.00104 seconds
    // per tick.
    return microsPerQuarter > 0 ? microsPerQuarter / 1e6 / mDivision : 0.0;
}

float MSPlayerClass::Position() const
{
    const double perTick = SecondsPerTick();
    return perTick > 0 ? float(fluid_player_get_current_tick(mPlayer) * perTick) : 0.0f;
}

void MSPlayerClass::setPosition(float seconds)
{
    const double perTick = SecondsPerTick();
    // Rounds to the nearest tick. A negative time, or a piece without usable timing, is ignored.
    if (perTick > 0 && seconds >= 0)
        fluid_player_seek(mPlayer, int(std::lround(seconds / perTick)));
}

float MSPlayerClass::Length() const
{
    const double perTick = SecondsPerTick();
    return perTick > 0 ? float(fluid_player_get_total_ticks(mPlayer) * perTick) : 0.0f;
}

int32_t MSPlayerClass::Balance() const
{
    return mPlayer ? mBalance : 0;
}

void MSPlayerClass::setBalance(int32_t balance)
{
    if (!mPlayer || balance < MinLevel || balance > MaxLevel)
        return;
    mBalance = balance;
    ApplyLevels();
}

int32_t MSPlayerClass::volume() const
{
    return mPlayer ? mVolume : 0;
}

void MSPlayerClass::setVolume(int32_t volume)
{
    // Only -10000 to 0 is accepted; any other value is ignored without notice.
    if (!mPlayer || volume < MinLevel || volume > 0)
        return;
    mVolume = volume;
    ApplyLevels();
}

float MSPlayerClass::Rate() const
{
    return mPlayer ? mRate : 0.0f;
}

void MSPlayerClass::setRate(float rate)
{
    if (!mPlayer || !(rate > 0.0f))
        return;
    // The rate is stored only when FluidSynth accepts it, so Rate() reports what is actually in
    // effect.
    if (fluid_player_set_tempo(mPlayer, FLUID_PLAYER_TEMPO_INTERNAL, rate) == FLUID_OK)
        mRate = rate;
}

void MSPlayerClass::ApplyLevels()
{
    // Balance attenuates the other side only, as a DirectShow renderer does.
    const float volume = DecibelsToFactor(mVolume);
    // Example: a balance of 2000 leaves the right side at 1 and the left at 0.1.
    const float left = mBalance > 0 ? DecibelsToFactor(-mBalance) : 1.0f;
    const float right = mBalance < 0 ? DecibelsToFactor(mBalance) : 1.0f;
    mSynth->setLevels(volume * left, volume * right);
}

void MSPlayerClass::Render(float *left, float *right, int frames)
{
    // A device-less render waits for the SoundFont, so the first frames are not rendered without
    // instruments.
    mSynth->WaitLoaded();
    mSynth->Render(left, right, frames);
}

} // namespace lw
