// The engine's speed in emulated cycles (libmgba), not wall time: ShowPage for the largest page
// and for a full-screen page with twenty long texts, the first fade-in step that puts the page on
// the screen, and idle frame steps with the pointer moving. A frame is 280,896 cycles.
//
// Each benchmark runs once and reports its figures as counters; the wall time shown is the
// emulator's and means nothing for the handheld.

#include "engine_symbols.h"
#include "platform/gbk.h"
#include "tests/engine/bookfixture.h"
#include "tests/harness/mgbaharness.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

constexpr uint64_t Frame = CyclesPerFrame;

FixtureBook OnePage(uint16_t width, uint16_t height)
{
    FixtureBook book;
    book.pageCount = 1;
    book.pages.resize(1);
    std::vector<uint16_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint16_t((i * 37) & 0x7FFF);
    book.rasterArea = RasterRecord(width, height, pixels);
    return book;
}

// Twenty items of 63 text bytes each, one under the other from the left edge.
FixtureBook TextPage(const QString &line)
{
    FixtureBook book = OnePage(240, 160);
    QByteArray gbk = GbkEncode(line);
    std::string text(gbk.constData(), size_t(gbk.size()));
    while (text.size() < 63)
        text += text;
    text.resize(63);
    if (uint8_t(text[62]) > 0x80 && uint8_t(text[61]) <= 0x80)
        text[62] = '.'; // no lead byte without its trail
    for (int i = 0; i < 20; ++i)
        book.pages[0].items.push_back(FixtureItem{0, uint16_t(8 * i), 0, 0, 0, 0x001F, text});
    return book;
}

void MeasurePage(benchmark::State &state, const FixtureBook &book)
{
    uint64_t showPage = 0;
    uint64_t reveal = 0;
    uint64_t idle = 0;
    for (auto _ : state) {
        MgbaHarness gba;
        const std::vector<uint8_t> image = CartridgeImage(book);
        if (!gba.Load(image) || !gba.RunUntil(sym::ShowPage, 3000 * Frame)) {
            state.SkipWithError("the engine did not reach ShowPage");
            return;
        }
        showPage = gba.RunToReturn(20 * Frame);
        // The next frame step is the first of the fade-in, which puts the page on the screen.
        gba.RunUntil(sym::FrameStep, 20 * Frame);
        reveal = gba.RunToReturn(20 * Frame);
        gba.RunFrames(40);
        // Idle frame steps with the pointer moving, the worst of thirty.
        gba.HoldKeys(KeyRight | KeyDown);
        gba.RunFrames(1);
        idle = 0;
        for (int i = 0; i < 30; ++i) {
            gba.RunUntil(sym::FrameStep, 5 * Frame);
            idle = std::max(idle, gba.RunToReturn(5 * Frame));
        }
    }
    state.counters["ShowPage_cycles"] = double(showPage);
    state.counters["ShowPage_frames"] = double(showPage) / Frame;
    state.counters["reveal_cycles"] = double(reveal);
    state.counters["idle_FrameStep_cycles"] = double(idle);
    state.counters["idle_FrameStep_frame_pct"] = 100.0 * double(idle) / Frame;
}

void LargestPage(benchmark::State &state)
{
    MeasurePage(state, OnePage(434, 302)); // 131,068 pixels
}

void ScreenPageAsciiTexts(benchmark::State &state)
{
    MeasurePage(state, TextPage("The quick brown fox jumps over the lazy dog. "));
}

void ScreenPageChineseTexts(benchmark::State &state)
{
    MeasurePage(state, TextPage(QString::fromUtf8("我们的图画书里有很多故事和图画，读者用方向键移动指针打开链接。")));
}

void ScreenPageNoTexts(benchmark::State &state)
{
    MeasurePage(state, OnePage(240, 160));
}

BENCHMARK(LargestPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageAsciiTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageChineseTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageNoTexts)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lw::test

BENCHMARK_MAIN();
