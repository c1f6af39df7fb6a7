#pragma once

#include "media/midisynth.h"

#include <QString>

#include <cstdint>
#include <memory>

typedef struct _fluid_player_t fluid_player_t;

namespace lw {

// The music preview player: plays one MIDI file through FluidSynth with a General MIDI
// SoundFont. The editor calls only FileName, DoStop and DoPlay; the other members are the
// usual player controls, in DirectShow's units. A piece plays once and is never looped.
// Nothing is ever reported: a missing or unplayable file, or no audio device, is silence.
class MSPlayerClass
{
public:
    explicit MSPlayerClass(MidiSynth::Output output = MidiSynth::Output::Device);
    ~MSPlayerClass();

    MSPlayerClass(const MSPlayerClass &) = delete;
    MSPlayerClass &operator=(const MSPlayerClass &) = delete;

    // Window handle a video window would be owned by. MIDI has no video; kept for callers.
    int32_t Owner = 0;

    QString FileName() const { return mFileName; }
    void setFileName(const QString &fileName) { mFileName = fileName; }

    // The video window: a MIDI piece has none, so these give 0 and take nothing.
    bool ViewVisable() const { return false; }
    void setViewVisable(bool) {}
    int32_t ViewWidth() const { return 0; }
    void setViewWidth(int32_t) {}
    int32_t ViewHeight() const { return 0; }
    void setViewHeight(int32_t) {}
    int32_t ViewTop() const { return 0; }
    void setViewTop(int32_t) {}
    int32_t ViewLeft() const { return 0; }
    void setViewLeft(int32_t) {}
    int32_t ImageWidth() const { return 0; }
    int32_t ImageHeight() const { return 0; }

    // Seconds from the start of the piece, at the piece's current tempo.
    float Position() const;
    void setPosition(float seconds);
    float Length() const;

    // Hundredths of a decibel: Balance -10000 (left only) to 10000 (right only),
    // volume -10000 (silent) to 0 (full). Each new piece starts centred at full volume.
    int32_t Balance() const;
    void setBalance(int32_t balance);
    int32_t volume() const;
    void setVolume(int32_t volume);

    // Playback speed factor, 1 at the start of every piece.
    float Rate() const;
    void setRate(float rate);

    // 0 stopped, 1 paused, 2 running. The end of the piece changes nothing.
    int32_t PlayState() const;

    void DoStop();
    void DoPlay();
    void DoPlayPause();

    // For a player made without a device: renders the next frames of its output.
    void Render(float *left, float *right, int frames);

private:
    double SecondsPerTick() const;
    void ApplyLevels();

    std::unique_ptr<MidiSynth> mSynth;
    fluid_player_t *mPlayer = nullptr; // the piece being played; null when stopped
    QString mFileName;
    bool mPaused = false;
    bool mHasPiece = false; // the file was a MIDI file and was handed to the player
    int mDivision = 0; // from the file header: ticks per quarter, or SMPTE when negative
    int32_t mBalance = 0;
    int32_t mVolume = 0;
    float mRate = 1.0f;
};

} // namespace lw
