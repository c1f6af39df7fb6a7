#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace lw {

// The tool has no log: FluidSynth's own messages (no audio device, unreadable file) go nowhere.
// Once is enough; later calls do nothing.
void QuietFluidSynth();

// One FluidSynth synthesizer with its General MIDI SoundFont and, when wanted and present, the
// machine's audio device. The SoundFont loads on a thread of its own so that the first page
// shown never waits for it; a start asked for meanwhile runs as soon as it is there.
class MidiSynth
{
public:
    enum class Output {
        Device, // the machine's audio device; silence when there is none
        Buffer, // no device: samples are pulled with Render
    };

    MidiSynth(Output output, const QString &soundFont);
    ~MidiSynth();

    MidiSynth(const MidiSynth &) = delete;
    MidiSynth &operator=(const MidiSynth &) = delete;

    fluid_synth_t *synth() const { return mSynth; }
    bool hasDevice() const { return mDriver != nullptr; }

    // Runs start now when the SoundFont is loaded (or failed to load), otherwise on the loader
    // thread once it is. A later call replaces a start that is still waiting.
    void StartWhenLoaded(std::function<void()> start);
    // After this returns, no waiting start runs and none is running.
    void CancelStart();
    void WaitLoaded();

    // Cuts every sounding note at once and resets channels to their power-on state.
    void Silence();

    // Output level as factors of full scale, per side (volume and balance).
    void setLevels(float left, float right);

    // Fills the two channel buffers with the next frames, mixed as the device would get them.
    void Render(float *left, float *right, int frames);

private:
    static int Process(void *data, int len, int nfx, float *fx[], int nout, float *out[]);
    void Load(QString soundFont);

    fluid_settings_t *mSettings = nullptr;
    fluid_synth_t *mSynth = nullptr;
    fluid_audio_driver_t *mDriver = nullptr;

    std::mutex mMutex;
    std::condition_variable mLoadedChanged;
    bool mLoaded = false;
    std::function<void()> mPendingStart;
    std::thread mLoader;

    std::atomic<float> mLeftLevel{1.0f};
    std::atomic<float> mRightLevel{1.0f};
};

} // namespace lw
