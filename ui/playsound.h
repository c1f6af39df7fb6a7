#pragma once

#include <QByteArray>

#include <memory>

class QAudioSink;
class QIODevice;

namespace lw::emu {
class MgbaHarness;
}

namespace lw {

// The emulated handheld's sound on the computer's default output. Without an output device
// (a test, a machine without sound) it does nothing and the emulator keeps no samples.
class PlaySound
{
public:
    explicit PlaySound(emu::MgbaHarness &handheld);
    ~PlaySound();

    // After the image is loaded: opens the output and starts keeping the handheld's samples.
    void Start();
    // Passes on what the handheld put out since the last call, as much as the output takes
    // now; the rest is dropped so that the sound never lags the picture. `heard` false (the
    // boot run unseen, fast forward) drops it all.
    void Pump(bool heard = true);
    void setPaused(bool paused);
    void Stop();

    bool playing() const { return mDevice != nullptr; }

private:
    emu::MgbaHarness &mHandheld;
    std::unique_ptr<QAudioSink> mSink;
    QIODevice *mDevice = nullptr;
};

} // namespace lw
