/*
 * Wraps one libmgba GBA core behind the harness: the constructor creates and configures it, points
 * its video at a buffer of its own and its audio at a capture stream, and the destructor tears it
 * down. Load swaps in a cartridge image and resets; frames, steps, keys and raw bus reads and
 * writes then go straight to the core. RunUntil and RunToReturn step instruction by instruction
 * and read the ARM registers to time a routine in emulated cycles.
 */
#include "emu/mgbaharness.h"

#include <mgba/flags.h>

#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/core/timing.h>
#include <mgba/gba/core.h>
#include <mgba/internal/gba/audio.h>
#include <mgba/internal/gba/gba.h>
#include <mgba/internal/arm/arm.h>
#include <mgba-util/vfs.h>

#include <cstdarg>
#include <stdexcept>
#include <utility>

namespace lw::emu {

namespace {

// mGBA's messages (unmapped reads and the like) would drown the test output.
void DiscardLog(mLogger *, int, mLogLevel, const char *, va_list) {}
// Made mGBA's default logger before the core is created, so messages from the core's creation are
// discarded too.
mLogger QuietLogger{DiscardLog, nullptr};

// mGBA hands every output sample to the stream; the stream comes first so that the callback
// finds the rest.
struct AudioCapture
{
    mAVStream stream{};
    bool on = false;
    std::vector<int16_t> samples;

    static void Post(mAVStream *stream, int16_t left, int16_t right)
    {
        auto *self = reinterpret_cast<AudioCapture *>(stream);
        // Left and right are added in 32 bits before halving, so two full-scale samples of 32,767
        // give 32,767 instead of wrapping.
        if (self->on)
            self->samples.push_back(int16_t((int32_t(left) + right) / 2));
    }
};

} // namespace

struct MgbaHarness::Emulator
{
    ::mCore *core = nullptr;
    std::vector<color_t> video = std::vector<color_t>(ScreenWidth * ScreenHeight);
    // The destructor deinitialises the config only when this was set.
    bool configured = false;
    AudioCapture audio;
};

MgbaHarness::MgbaHarness()
    : mEmu(std::make_unique<Emulator>())
{
    mLogSetDefaultLogger(&QuietLogger);
    mEmu->core = GBACoreCreate();
    if (!mEmu->core || !mEmu->core->init(mEmu->core))
        throw std::runtime_error("libmgba: cannot create a GBA core");
    mCoreInitConfig(mEmu->core, nullptr);
    mEmu->configured = true;
    // Start the cartridge directly, with mGBA's own BIOS replacement.
    mCoreConfigSetOverrideIntValue(&mEmu->core->config, "skipBios", 1);
    mCoreConfigSetOverrideIntValue(&mEmu->core->config, "useBios", 0);
    // Without a front end's settings the sound would be mixed at volume 0.
    mCoreConfigSetOverrideIntValue(&mEmu->core->config, "volume", GBA_AUDIO_VOLUME_MAX);
    mCoreLoadConfig(mEmu->core);
    mEmu->core->setVideoBuffer(mEmu->core, mEmu->video.data(), ScreenWidth);
    mEmu->core->setAudioBufferSize(mEmu->core, 1024);
    mEmu->audio.stream.postAudioFrame = &AudioCapture::Post;
    mEmu->core->setAVStream(mEmu->core, &mEmu->audio.stream);
}

MgbaHarness::~MgbaHarness()
{
    if (mEmu->core) {
        mEmu->core->unloadROM(mEmu->core);
        if (mEmu->configured)
            mCoreConfigDeinit(&mEmu->core->config);
        mEmu->core->deinit(mEmu->core);
    }
}

bool MgbaHarness::Load(std::span<const uint8_t> image)
{
    VFile *file = VFileMemChunk(image.data(), image.size());
    if (!file)
        return false;
    // Any earlier image is unloaded first, so Load can be called again on the same harness.
    mEmu->core->unloadROM(mEmu->core);
    if (!mEmu->core->loadROM(mEmu->core, file)) {
        file->close(file);
        return false;
    }
    mEmu->core->reset(mEmu->core);
    return true;
}

void MgbaHarness::Reset()
{
    mEmu->core->reset(mEmu->core);
}

void MgbaHarness::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        mEmu->core->runFrame(mEmu->core);
}

uint32_t MgbaHarness::FrameCount() const
{
    return mEmu->core->frameCounter(mEmu->core);
}

void MgbaHarness::HoldKeys(uint16_t keys)
{
    mEmu->core->setKeys(mEmu->core, keys);
}

std::vector<uint32_t> MgbaHarness::ScreenRgb() const
{
    std::vector<uint32_t> rgb(mEmu->video.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // color_t holds red in the low byte, then green and blue.
        const uint32_t c = mEmu->video[i];
        // The alpha byte is dropped and red and blue swap places: 0xFF112233 becomes 0x332211.
        rgb[i] = (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    return rgb;
}

std::vector<uint16_t> MgbaHarness::ScreenBgr555() const
{
    std::vector<uint16_t> pixels;
    pixels.reserve(mEmu->video.size());
    for (const uint32_t rgb : ScreenRgb())
        pixels.push_back(ToBgr555(rgb));
    return pixels;
}

const uint32_t *MgbaHarness::VideoBuffer() const
{
    return mEmu->video.data();
}

uint8_t MgbaHarness::Read8(uint32_t address) const
{
    return uint8_t(mEmu->core->rawRead8(mEmu->core, address, -1));
}

uint16_t MgbaHarness::Read16(uint32_t address) const
{
    return uint16_t(mEmu->core->rawRead16(mEmu->core, address, -1));
}

uint32_t MgbaHarness::Read32(uint32_t address) const
{
    return mEmu->core->rawRead32(mEmu->core, address, -1);
}

std::vector<uint8_t> MgbaHarness::ReadBytes(uint32_t address, uint32_t count) const
{
    std::vector<uint8_t> bytes(count);
    // Byte by byte, so any address and length work, at one core call per byte.
    for (uint32_t i = 0; i < count; ++i)
        bytes[i] = Read8(address + i);
    return bytes;
}

void MgbaHarness::Write8(uint32_t address, uint8_t value)
{
    mEmu->core->rawWrite8(mEmu->core, address, -1, value);
}

void MgbaHarness::Write16(uint32_t address, uint16_t value)
{
    mEmu->core->rawWrite16(mEmu->core, address, -1, value);
}

void MgbaHarness::Write32(uint32_t address, uint32_t value)
{
    mEmu->core->rawWrite32(mEmu->core, address, -1, value);
}

void MgbaHarness::CaptureAudio(bool on)
{
    mEmu->audio.on = on;
}

std::vector<int16_t> MgbaHarness::TakeAudio()
{
    // Moves the samples out and leaves an empty vector, so each sample is handed out once.
    return std::exchange(mEmu->audio.samples, {});
}

double MgbaHarness::AudioSampleRate() const
{
    const auto *gba = static_cast<const GBA *>(mEmu->core->board);
    // The CPU clock over the cycles between samples: an interval of 512 gives 16,777,216 / 512 =
    // 32,768 samples a second.
    return double(GBA_ARM7TDMI_FREQUENCY) / gba->audio.sampleInterval;
}

uint64_t MgbaHarness::Cycles() const
{
    return mTimingGlobalTime(mEmu->core->timing);
}

uint32_t MgbaHarness::ProgramCounter() const
{
    const auto *cpu = static_cast<const ARMCore *>(mEmu->core->cpu);
    // Between steps the register holds the address of the second prefetched instruction.
    const uint32_t width = cpu->executionMode == MODE_THUMB ? 2 : 4;
    // In Thumb state a register value of 0x08000104 gives 0x08000102.
    return uint32_t(cpu->gprs[ARM_PC]) - width;
}

bool MgbaHarness::RunUntil(uint32_t address, uint64_t maxCycles)
{
    const uint64_t end = Cycles() + maxCycles;
    // Bit 0 is cleared so that a Thumb routine's address, which carries bit 0 set, still matches.
    while (ProgramCounter() != (address & ~1u)) {
        // Checked before each step, so a run may pass `maxCycles` by one instruction's cycles.
        if (Cycles() > end)
            return false;
        mEmu->core->step(mEmu->core);
    }
    return true;
}

uint64_t MgbaHarness::RunToReturn(uint64_t maxCycles)
{
    const auto *cpu = static_cast<const ARMCore *>(mEmu->core->cpu);
    // The caller's address from LR with the Thumb bit cleared.
    const uint32_t returnAddress = uint32_t(cpu->gprs[ARM_LR]) & ~1u;
    // A pass through the return address with a deeper stack, as in a recursive call, does not end
    // the run.
    const uint32_t stack = uint32_t(cpu->gprs[ARM_SP]);
    const uint64_t start = Cycles();
    // Back at the caller once the stack is as it was at the first instruction.
    do {
        mEmu->core->step(mEmu->core);
        if (Cycles() - start > maxCycles)
            return 0;
    } while (ProgramCounter() != returnAddress || uint32_t(cpu->gprs[ARM_SP]) != stack);
    return Cycles() - start;
}

uint16_t ToBgr555(uint32_t rgb)
{
    const uint32_t r = (rgb >> 16) & 0xFF;
    const uint32_t g = (rgb >> 8) & 0xFF;
    const uint32_t b = rgb & 0xFF;
    // Each channel keeps its top 5 bits: 0xFF8000 gives red 31, green 16, blue 0, so 0x021F.
    return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10);
}

} // namespace lw::emu
