#pragma once
// Renders MIDI files for the handheld with FluidSynth and the General MIDI SoundFont the preview
// plays with: mono signed 8-bit samples at music::SampleRate, dithered, normalised and padded to
// whole frames, so that a tune loops on the handheld without a click. A tune runs until its last
// notes have died away below one step of the samples.

#include <QByteArray>
#include <QString>

#include <memory>

namespace lw {

struct TuneRenderSettings
{
    int limitSeconds = 300;  // a longer tune is cut here, with a fade
    int fadeMillis = 3000;   // the fade before such a cut

    // What a rendered tune depends on besides the MIDI file and the SoundFont, for cache keys.
    QByteArray Key() const;
};

class TuneSynth
{
public:
    // Loads the SoundFont; ok() is false when it cannot be loaded.
    explicit TuneSynth(const QString &soundFont);
    ~TuneSynth();
    TuneSynth(const TuneSynth &) = delete;
    TuneSynth &operator=(const TuneSynth &) = delete;

    bool ok() const;

    // The samples of a MIDI file's bytes; none when the bytes are not a MIDI file or play
    // nothing audible.
    QByteArray Render(const QByteArray &midi, const TuneRenderSettings &settings);

private:
    struct Fluid;
    std::unique_ptr<Fluid> mFluid;
};

// Mono float samples in [-1, 1] to signed 8-bit: normalised to the loudest sample, dithered with
// triangular noise from a fixed seed (the same tune gives the same bytes), padded with silence
// to whole frames. Silence gives no samples.
QByteArray ToHandheldSamples(const float *samples, qsizetype count);

} // namespace lw
