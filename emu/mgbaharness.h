#pragma once
// A headless handheld over libmgba, for the editor's Play window, end-to-end tests and benchmarks:
// load a cartridge image, run frames with keys held, read the screen, read and write any bus
// address, and time code in emulated cycles. No BIOS file is needed: the emulator starts the
// cartridge directly.

#include "engine/common/booklayout.h"
#include "engine/common/keyinput.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lw::emu {

// Keys as the KEYINPUT bits (1 = held here).
enum Key : uint16_t {
    KeyA = KEY_A,
    KeyB = KEY_B,
    KeySelect = KEY_SELECT,
    KeyStart = KEY_START,
    KeyRight = KEY_RIGHT,
    KeyLeft = KEY_LEFT,
    KeyUp = KEY_UP,
    KeyDown = KEY_DOWN,
    KeyR = KEY_R,
    KeyL = KEY_L,
};

constexpr int ScreenWidth = layout::ScreenWidth;
constexpr int ScreenHeight = layout::ScreenHeight;
constexpr uint32_t CyclesPerFrame = 280896;

class MgbaHarness
{
public:
    MgbaHarness();
    ~MgbaHarness();
    MgbaHarness(const MgbaHarness &) = delete;
    MgbaHarness &operator=(const MgbaHarness &) = delete;

    // Loads a cartridge image (copied) and resets the handheld. False when mGBA refuses it.
    bool Load(std::span<const uint8_t> image);

    // Starts the loaded image again from power-on.
    void Reset();

    // Runs whole frames; the screen then holds the last frame drawn.
    void RunFrames(int frames);
    uint32_t FrameCount() const;

    // Keys held from now on, a mask of Key values.
    void HoldKeys(uint16_t keys);

    // The last frame, row by row: 15-bit BGR555 values, or 0xRRGGBB.
    std::vector<uint16_t> ScreenBgr555() const;
    std::vector<uint32_t> ScreenRgb() const;
    // The same frame as mGBA keeps it, ScreenWidth x ScreenHeight pixels of 0xFFBBGGRR (red in
    // the low byte), valid until the next frame runs.
    const uint32_t *VideoBuffer() const;

    // Bus reads without side effects on the emulation's timing.
    uint8_t Read8(uint32_t address) const;
    uint16_t Read16(uint32_t address) const;
    uint32_t Read32(uint32_t address) const;
    std::vector<uint8_t> ReadBytes(uint32_t address, uint32_t count) const;
    template<typename T>
    T ReadStruct(uint32_t address) const
    {
        T value;
        const std::vector<uint8_t> bytes = ReadBytes(address, sizeof(T));
        __builtin_memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

    // Bus writes, as a debugger makes them: the state of a running program can be set from
    // outside.
    void Write8(uint32_t address, uint8_t value);
    void Write16(uint32_t address, uint16_t value);
    void Write32(uint32_t address, uint32_t value);
    template<typename T>
    void WriteStruct(uint32_t address, const T &value)
    {
        uint8_t bytes[sizeof(T)];
        __builtin_memcpy(bytes, &value, sizeof(T));
        for (uint32_t i = 0; i < sizeof(T); ++i)
            Write8(address + i, bytes[i]);
    }

    // The sound output: while capturing, every sample the handheld puts out (left and right
    // mixed) is kept, at AudioSampleRate() a second. TakeAudio gives what was kept and empties it.
    void CaptureAudio(bool on);
    std::vector<int16_t> TakeAudio();
    double AudioSampleRate() const;

    // Emulated cycles since the image was loaded.
    uint64_t Cycles() const;

    // Address of the next instruction to run.
    uint32_t ProgramCounter() const;

    // Runs instruction by instruction until the next one is at `address`; false when that takes
    // more than `maxCycles`.
    bool RunUntil(uint32_t address, uint64_t maxCycles);

    // From the first instruction of a routine (after RunUntil), runs until it returns to its caller
    // and gives the cycles it took; 0 when it does not return within `maxCycles`.
    uint64_t RunToReturn(uint64_t maxCycles);

private:
    struct Emulator;
    std::unique_ptr<Emulator> mEmu;
};

// 15-bit BGR555 from mGBA's 8-bit channels.
uint16_t ToBgr555(uint32_t rgb);

} // namespace lw::emu

// The tests and benchmarks name the harness from their own namespace.
namespace lw::test {
using emu::CyclesPerFrame;
using emu::Key;
using emu::KeyA;
using emu::KeyB;
using emu::KeyDown;
using emu::KeyL;
using emu::KeyLeft;
using emu::KeyR;
using emu::KeyRight;
using emu::KeySelect;
using emu::KeyStart;
using emu::KeyUp;
using emu::MgbaHarness;
using emu::ScreenHeight;
using emu::ScreenWidth;
using emu::ToBgr555;
} // namespace lw::test
