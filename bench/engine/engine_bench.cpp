// The engine's speed in emulated cycles (libmgba), not wall time. A frame is 280,896 cycles.
//
// Pages: for the four pages of the README table, every frame step of the power-on change to
// page 0: the largest fade-out step (each builds a share of the page copy), ShowPage (what is
// left, placement and pointer), the first fade-in step (which puts the page on the screen), and
// the worst idle frame step with the pointer moving. The same with a tune playing, and the music
// step's own cost.
//
// Text costs: DrawText of one 63-byte item, per text byte, with the real glyph table and with
// tables whose every glyph is a worst case of ink and shadow, against the bound that the page
// preparation budgets with.
//
// Each benchmark runs once and reports its figures as counters; the wall time shown is the
// emulator's and means nothing for the handheld.

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "engine/common/musiclayout.h"
#include "engine/logic/pagepreparation.h"
#include "engine_symbols.h"
#include "platform/gbk.h"
#include "rom/musicdata.h"
#include "tests/engine/bookfixture.h"
#include "emu/mgbaharness.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <functional>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

constexpr uint64_t Frame = CyclesPerFrame;
constexpr uint64_t MaxBootCycles = 3000 * Frame;
constexpr int FadeSteps = 16;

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

// A line repeated to exactly 63 GBK bytes, with no lead byte left without its trail.
std::string LongText(const QString &line)
{
    const QByteArray gbk = GbkEncode(line);
    std::string text(gbk.constData(), size_t(gbk.size()));
    while (text.size() < 63)
        text += text;
    text.resize(63);
    if (uint8_t(text[62]) > 0x80 && uint8_t(text[61]) <= 0x80)
        text[62] = '.';
    return text;
}

const QString AsciiLine = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
const QString ChineseLine =
    QString::fromUtf8("我们的图画书里有很多故事和图画，读者用方向键移动指针打开链接。");

// Twenty items of 63 text bytes each, one under the other from the left edge.
FixtureBook TextPage(uint16_t width, uint16_t height, const QString &line)
{
    FixtureBook book = OnePage(width, height);
    const std::string text = LongText(line);
    for (int i = 0; i < 20; ++i)
        book.pages[0].items.push_back(FixtureItem{0, uint16_t(8 * i), 0, 0, 0, 0x001F, text});
    return book;
}

// ---- Pages -------------------------------------------------------------------------------------

// The image with a music area behind it in which every page plays one tune of `frames` frames
// (synthetic samples: the engine's cost does not depend on them).
std::vector<uint8_t> WithMusic(std::vector<uint8_t> image, uint16_t pages, int frames)
{
    QByteArray tune(frames * int(music::SamplesPerFrame), '\0');
    for (qsizetype i = 0; i < tune.size(); ++i)
        tune[i] = char((i * 13) % 200 - 100);
    QByteArray bytes(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    QString reason;
    if (!AppendMusicArea(bytes, MusicArea(QList<uint16_t>(pages, 0), {tune}), &reason))
        return {};
    return std::vector<uint8_t>(bytes.cbegin(), bytes.cend());
}

void MeasurePage(benchmark::State &state, const FixtureBook &book, bool music = false)
{
    uint64_t fadeOut = 0;
    uint64_t fadeOutTotal = 0;
    uint64_t fadeOutLeast = UINT64_MAX;
    uint64_t showPage = 0;
    uint64_t fadeIn = 0;
    uint64_t idle = 0;
    uint64_t musicStep = 0;
    for (auto _ : state) {
        MgbaHarness gba;
        // A tune of 20 frames: the idle frames measured below restart it at its end.
        const std::vector<uint8_t> image =
            music ? WithMusic(CartridgeImage(book), book.pageCount, 20) : CartridgeImage(book);
        if (!gba.Load(image) || !gba.RunUntil(sym::FrameStep, MaxBootCycles)) {
            state.SkipWithError("the engine did not reach its first frame step");
            return;
        }
        // The power-on change to page 0: sixteen fade-out steps, the step that shows the page.
        fadeOut = 0;
        fadeOutTotal = 0;
        for (int i = 0; i < FadeSteps; ++i) {
            gba.RunUntil(sym::FrameStep, 2 * Frame);
            const uint64_t step = gba.RunToReturn(2 * Frame);
            fadeOut = std::max(fadeOut, step);
            fadeOutTotal += step;
            fadeOutLeast = std::min(fadeOutLeast, step);
        }
        gba.RunUntil(sym::ShowPage, 2 * Frame);
        showPage = gba.RunToReturn(20 * Frame);
        // The first fade-in step puts the page on the still black screen.
        gba.RunUntil(sym::FrameStep, 20 * Frame);
        fadeIn = gba.RunToReturn(2 * Frame);
        gba.RunFrames(40);
        // Idle frame steps with the pointer moving, the worst of thirty.
        gba.HoldKeys(KeyRight | KeyDown);
        gba.RunFrames(1);
        idle = 0;
        for (int i = 0; i < 30; ++i) {
            gba.RunUntil(sym::FrameStep, 5 * Frame);
            idle = std::max(idle, gba.RunToReturn(5 * Frame));
        }
        // The music step alone, the worst of forty (two restarts at the tune's end among them).
        musicStep = 0;
        for (int i = 0; music && i < 40; ++i) {
            gba.RunUntil(sym::MusicStep, 5 * Frame);
            musicStep = std::max(musicStep, gba.RunToReturn(5 * Frame));
        }
    }
    state.counters["fade_out_step_max_cycles"] = double(fadeOut);
    state.counters["fade_out_step_max_frame_pct"] = 100.0 * double(fadeOut) / Frame;
    // The whole page copy: what the fade-out steps did beyond darkening, and ShowPage.
    state.counters["page_copy_cycles"] = double(fadeOutTotal - FadeSteps * fadeOutLeast + showPage);
    state.counters["ShowPage_cycles"] = double(showPage);
    state.counters["ShowPage_frames"] = double(showPage) / Frame;
    state.counters["first_fade_in_step_cycles"] = double(fadeIn);
    state.counters["idle_FrameStep_cycles"] = double(idle);
    state.counters["idle_FrameStep_frame_pct"] = 100.0 * double(idle) / Frame;
    if (music)
        state.counters["MusicStep_max_cycles"] = double(musicStep);
}

void LargestPage(benchmark::State &state)
{
    MeasurePage(state, OnePage(434, 302)); // 131,068 pixels
}

void ScreenPageNoTexts(benchmark::State &state)
{
    MeasurePage(state, OnePage(240, 160));
}

void ScreenPageAsciiTexts(benchmark::State &state)
{
    MeasurePage(state, TextPage(240, 160, AsciiLine));
}

void ScreenPageChineseTexts(benchmark::State &state)
{
    MeasurePage(state, TextPage(240, 160, ChineseLine));
}

// The same pages with a tune playing: the sound DMA's cycles and the music step count in.
void LargestPageWithMusic(benchmark::State &state)
{
    MeasurePage(state, OnePage(434, 302), true);
}

void ScreenPageNoTextsWithMusic(benchmark::State &state)
{
    MeasurePage(state, OnePage(240, 160), true);
}

void ScreenPageChineseTextsWithMusic(benchmark::State &state)
{
    MeasurePage(state, TextPage(240, 160, ChineseLine), true);
}

BENCHMARK(LargestPage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageNoTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageAsciiTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageChineseTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestPageWithMusic)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageNoTextsWithMusic)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenPageChineseTextsWithMusic)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Text costs --------------------------------------------------------------------------------

// Ink of bit k of a glyph whose rows are `width` bits wide.
using GlyphPattern = std::function<bool(uint32_t k, uint32_t width)>;

// Every glyph of the table in the image replaced by the pattern, spare bits included.
void PatchGlyphs(std::vector<uint8_t> &image, const GlyphPattern &ink)
{
    uint8_t *table = image.data() + layout::EngineImageSize;
    auto fill = [&](uint32_t offset, uint32_t count, uint32_t bytes, uint32_t width) {
        for (uint32_t g = 0; g < count; ++g) {
            uint8_t *glyph = table + offset + g * bytes;
            for (uint32_t k = 0; k < 8 * bytes; ++k) {
                const uint8_t bit = uint8_t(1u << (k % 8));
                glyph[k / 8] = ink(k, width) ? uint8_t(glyph[k / 8] | bit) : uint8_t(glyph[k / 8] & ~bit);
            }
        }
    };
    fill(glyphs::GlyphDataOffset, glyphs::NarrowCount, glyphs::NarrowBytes, glyphs::NarrowWidth);
    fill(glyphs::WideGlyphsOffset, glyphs::WideCount, glyphs::WideBytes, glyphs::WideWidth);
}

// DrawText of 63-byte items on a page wide enough for every glyph: the costliest call, per byte.
void MeasureText(benchmark::State &state, const QString &line, const GlyphPattern &ink)
{
    const FixtureBook book = TextPage(440, 160, line);
    uint64_t worst = 0;
    for (auto _ : state) {
        MgbaHarness gba;
        std::vector<uint8_t> image = CartridgeImage(book);
        if (ink)
            PatchGlyphs(image, ink);
        if (!gba.Load(image) || !gba.RunUntil(sym::DrawText, MaxBootCycles)) {
            state.SkipWithError("the engine did not draw a text");
            return;
        }
        worst = gba.RunToReturn(2 * Frame);
        for (int i = 1; i < 20; ++i) {
            gba.RunUntil(sym::DrawText, 20 * Frame);
            worst = std::max(worst, gba.RunToReturn(2 * Frame));
        }
    }
    const uint64_t bound = preparation::TextSetupCycles + 63 * preparation::TextCyclesPerByte;
    state.counters["DrawText_item_cycles"] = double(worst);
    state.counters["cycles_per_byte"] = double(worst) / 63;
    state.counters["budgeted_item_cycles"] = double(bound);
    state.counters["within_budget"] = worst <= bound ? 1 : 0;
}

bool SolidInk(uint32_t, uint32_t)
{
    return true;
}

bool RowStripes(uint32_t k, uint32_t width)
{
    return (k / width) % 2 == 0; // every shadow-free row followed by a row all shadow
}

bool ColumnStripes(uint32_t k, uint32_t width)
{
    return (k % width) % 2 == 0;
}

void TextAscii(benchmark::State &state)
{
    MeasureText(state, AsciiLine, {});
}
void TextChinese(benchmark::State &state)
{
    MeasureText(state, ChineseLine, {});
}
void TextNarrowSolid(benchmark::State &state)
{
    MeasureText(state, QStringLiteral("A"), SolidInk);
}
void TextNarrowRowStripes(benchmark::State &state)
{
    MeasureText(state, QStringLiteral("A"), RowStripes);
}
void TextNarrowColumnStripes(benchmark::State &state)
{
    MeasureText(state, QStringLiteral("A"), ColumnStripes);
}
void TextWideSolid(benchmark::State &state)
{
    MeasureText(state, QString::fromUtf8("图"), SolidInk);
}
void TextWideRowStripes(benchmark::State &state)
{
    MeasureText(state, QString::fromUtf8("图"), RowStripes);
}
void TextWideColumnStripes(benchmark::State &state)
{
    MeasureText(state, QString::fromUtf8("图"), ColumnStripes);
}

BENCHMARK(TextAscii)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextChinese)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextNarrowSolid)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextNarrowRowStripes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextNarrowColumnStripes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextWideSolid)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextWideRowStripes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextWideColumnStripes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lw::test

BENCHMARK_MAIN();
