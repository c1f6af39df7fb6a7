#include "media/midisynth.h"

#include <fluidsynth.h>

#include <algorithm>

namespace lw {

void QuietFluidSynth()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

MidiSynth::MidiSynth(Output output, const QString &soundFont)
{
    QuietFluidSynth();
    mSettings = new_fluid_settings();
    // Reverb and chorus tails would keep sounding after a stop, which must silence at once.
    fluid_settings_setint(mSettings, "synth.reverb.active", 0);
    fluid_settings_setint(mSettings, "synth.chorus.active", 0);
    // The MIDI player is clocked by rendered samples, so an offline render plays it too.
    fluid_settings_setstr(mSettings, "player.timing-source", "sample");
    mSynth = new_fluid_synth(mSettings);
    if (output == Output::Device && mSynth)
        mDriver = new_fluid_audio_driver2(mSettings, &MidiSynth::Process, this);
    mLoader = std::thread(&MidiSynth::Load, this, soundFont);
}

MidiSynth::~MidiSynth()
{
    CancelStart();
    if (mLoader.joinable())
        mLoader.join();
    // The driver goes first: it is the one calling into the synth from its own thread.
    if (mDriver)
        delete_fluid_audio_driver(mDriver);
    if (mSynth)
        delete_fluid_synth(mSynth);
    delete_fluid_settings(mSettings);
}

void MidiSynth::Load(QString soundFont)
{
    if (mSynth && !soundFont.isEmpty())
        fluid_synth_sfload(mSynth, soundFont.toLocal8Bit().constData(), 1);
    std::lock_guard lock(mMutex);
    mLoaded = true;
    if (mPendingStart) {
        mPendingStart();
        mPendingStart = nullptr;
    }
    mLoadedChanged.notify_all();
}

void MidiSynth::StartWhenLoaded(std::function<void()> start)
{
    std::lock_guard lock(mMutex);
    if (mLoaded) {
        mPendingStart = nullptr;
        start();
    } else {
        mPendingStart = std::move(start);
    }
}

void MidiSynth::CancelStart()
{
    std::lock_guard lock(mMutex);
    mPendingStart = nullptr;
}

void MidiSynth::WaitLoaded()
{
    std::unique_lock lock(mMutex);
    mLoadedChanged.wait(lock, [this] { return mLoaded; });
}

void MidiSynth::Silence()
{
    if (!mSynth)
        return;
    // In this order: a reset after the cut lets the cut voices sound on in their release.
    fluid_synth_system_reset(mSynth);
    fluid_synth_all_sounds_off(mSynth, -1);
}

void MidiSynth::setLevels(float left, float right)
{
    mLeftLevel = left;
    mRightLevel = right;
}

void MidiSynth::Render(float *left, float *right, int frames)
{
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
    float *out[2] = {left, right};
    Process(this, frames, 0, nullptr, 2, out);
}

int MidiSynth::Process(void *data, int len, int, float *[], int nout, float *out[])
{
    auto *self = static_cast<MidiSynth *>(data);
    if (!self->mSynth || nout < 2)
        return FLUID_FAILED;
    // No effect buffers of our own: whatever effects there are mix into the dry pair.
    float *fx[4] = {out[0], out[1], out[0], out[1]};
    const int result = fluid_synth_process(self->mSynth, len, 4, fx, 2, out);
    const float left = self->mLeftLevel;
    const float right = self->mRightLevel;
    if (left != 1.0f || right != 1.0f) {
        for (int i = 0; i < len; ++i) {
            out[0][i] *= left;
            out[1][i] *= right;
        }
    }
    return result;
}

} // namespace lw
