#include "media/tunerender.h"

#include "engine/common/musiclayout.h"
#include "media/midisynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lw {

namespace {

constexpr int FrameSamples = int(music::SamplesPerFrame);
// Below this the output is taken as silence: a file with no notes.
constexpr float Silent = 1.0f / 4096;
// The fade that ends every tune that is not cut at the limit.
constexpr int EndFadeMillis = 20;

// Small, fast and seeded: the dither must not make two renders of a tune differ.
struct Noise
{
    uint32_t state = 0x12345678u;
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 4294967296.0f;
    }
};

} // namespace

QByteArray TuneRenderSettings::Key() const
{
    return QStringLiteral("rate=%1;frame=%2;limit=%3;fade=%4;end=%5;mono8;tpdf;v2")
        .arg(music::SampleRate)
        .arg(music::SamplesPerFrame)
        .arg(limitSeconds)
        .arg(fadeMillis)
        .arg(EndFadeMillis)
        .toLatin1();
}

QByteArray ToHandheldSamples(const float *samples, qsizetype count)
{
    float peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    if (peak < Silent)
        return QByteArray();
    // Full scale less the dither's reach.
    const float gain = 126.0f / peak;
    const qsizetype padded = (count + FrameSamples - 1) / FrameSamples * FrameSamples;
    QByteArray out(padded, '\0');
    Noise noise;
    for (qsizetype i = 0; i < count; ++i) {
        const float dither = noise.Next() - noise.Next();
        const float value = std::round(samples[i] * gain + dither);
        out[i] = char(int8_t(std::clamp(value, -128.0f, 127.0f)));
    }
    return out;
}

struct TuneSynth::Fluid
{
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    bool loaded = false;
};

TuneSynth::TuneSynth(const QString &soundFont)
    : mFluid(std::make_unique<Fluid>())
{
    QuietFluidSynth();
    mFluid->settings = new_fluid_settings();
    fluid_settings_setnum(mFluid->settings, "synth.sample-rate", double(music::SampleRate));
    // As the preview plays: no reverb or chorus, whose tails would also smear the loop point.
    fluid_settings_setint(mFluid->settings, "synth.reverb.active", 0);
    fluid_settings_setint(mFluid->settings, "synth.chorus.active", 0);
    fluid_settings_setstr(mFluid->settings, "player.timing-source", "sample");
    fluid_settings_setint(mFluid->settings, "synth.lock-memory", 0);
    mFluid->synth = new_fluid_synth(mFluid->settings);
    if (mFluid->synth && !soundFont.isEmpty())
        mFluid->loaded =
            fluid_synth_sfload(mFluid->synth, soundFont.toLocal8Bit().constData(), 1) != FLUID_FAILED;
}

TuneSynth::~TuneSynth()
{
    if (mFluid->synth)
        delete_fluid_synth(mFluid->synth);
    delete_fluid_settings(mFluid->settings);
}

bool TuneSynth::ok() const
{
    return mFluid->synth && mFluid->loaded;
}

QByteArray TuneSynth::Render(const QByteArray &midi, const TuneRenderSettings &settings)
{
    if (!ok() || !midi.startsWith("MThd"))
        return QByteArray();
    fluid_synth_t *synth = mFluid->synth;
    fluid_synth_system_reset(synth);
    fluid_player_t *player = new_fluid_player(synth);
    if (!player)
        return QByteArray();
    if (fluid_player_add_mem(player, midi.constData(), size_t(midi.size())) != FLUID_OK
        || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return QByteArray();
    }

    const qsizetype limit = qsizetype(settings.limitSeconds) * music::SampleRate;
    std::vector<float> mono;
    mono.reserve(size_t(std::min<qsizetype>(limit, 60 * music::SampleRate)));
    float left[FrameSamples];
    float right[FrameSamples];
    float peak = 0;
    auto renderFrame = [&] {
        fluid_synth_write_float(synth, FrameSamples, left, 0, 1, right, 0, 1);
        float loudest = 0;
        for (int i = 0; i < FrameSamples; ++i) {
            mono.push_back((left[i] + right[i]) * 0.5f);
            loudest = std::max(loudest, std::fabs(mono.back()));
        }
        peak = std::max(peak, loudest);
        return loudest;
    };

    // FluidSynth's player counts as playing until the last notes have died away.
    bool cut = false;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
        if (qsizetype(mono.size()) >= limit) {
            cut = true;
            break;
        }
        renderFrame();
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    fluid_synth_all_sounds_off(synth, -1);
    fluid_synth_system_reset(synth);
    if (mono.size() > size_t(limit))
        mono.resize(size_t(limit));

    // A release that goes on below one step of the samples once normalised is silence: it goes,
    // and what is left ends with a short fade so that the loop does not click; a cut tune fades
    // out for longer.
    const float audible = std::max(Silent, peak / 128);
    while (mono.size() >= size_t(FrameSamples)
           && std::all_of(mono.end() - FrameSamples, mono.end(),
                          [audible](float v) { return std::fabs(v) < audible; }))
        mono.resize(mono.size() - FrameSamples);
    const qsizetype fade =
        std::min(qsizetype(mono.size()),
                 qsizetype(cut ? settings.fadeMillis : EndFadeMillis) * music::SampleRate / 1000);
    const qsizetype from = qsizetype(mono.size()) - fade;
    for (qsizetype i = 0; i < fade; ++i)
        mono[size_t(from + i)] *= float(fade - i) / float(fade);
    return ToHandheldSamples(mono.data(), qsizetype(mono.size()));
}

} // namespace lw
