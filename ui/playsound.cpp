/*
 * Plays the emulator's samples on the default output as mono 16-bit sound at the handheld's rate.
 * Start opens a sink and turns on capture, and Pump copies what has gathered into the sink's free
 * space. setPaused suspends or resumes the sink, and Stop closes it and turns capture off. A
 * non-null mDevice means output is running.
 */
#include "ui/playsound.h"

#include "emu/mgbaharness.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cmath>
#include <vector>

namespace lw {

PlaySound::PlaySound(emu::MgbaHarness &handheld)
    : mHandheld(handheld)
{
}

PlaySound::~PlaySound()
{
    Stop();
}

void PlaySound::Start()
{
    // Stopping first keeps a second Start from leaving an earlier sink or capture behind.
    Stop();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(int(std::lround(mHandheld.AudioSampleRate())));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format))
        return;
    mSink = std::make_unique<QAudioSink>(output, format);
    // A tenth of a second: enough to bridge a late tick, little enough to follow the picture.
    mSink->setBufferSize(format.bytesForDuration(100'000));
    mDevice = mSink->start();
    if (!mDevice) {
        mSink.reset();
        return;
    }
    mHandheld.CaptureAudio(true);
    // Discards samples captured before the output opened.
    mHandheld.TakeAudio();
}

void PlaySound::Pump(bool heard)
{
    if (!mDevice)
        return;
    const std::vector<int16_t> samples = mHandheld.TakeAudio();
    if (!heard || samples.empty())
        return;
    // Writes at most the sink's free bytes. For example, 1600 samples make 3200 bytes, and with
    // 2000 bytes free only 2000 are written while the rest are dropped; & ~1 keeps whole samples.
    const qint64 bytes = std::min<qint64>(qint64(samples.size() * sizeof(int16_t)),
                                          mSink->bytesFree());
    if (bytes > 0)
        mDevice->write(reinterpret_cast<const char *>(samples.data()), bytes & ~qint64(1));
}

void PlaySound::setPaused(bool paused)
{
    if (!mDevice)
        return;
    if (paused) {
        mSink->suspend();
    } else {
        mHandheld.TakeAudio(); // nothing from before the pause
        mSink->resume();
    }
}

void PlaySound::Stop()
{
    if (mSink)
        mSink->stop();
    mSink.reset();
    // Capture is turned off only if Start got as far as an open device.
    if (mDevice)
        mHandheld.CaptureAudio(false);
    mDevice = nullptr;
}

} // namespace lw
