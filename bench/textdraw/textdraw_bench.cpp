// Host time of drawing a page's item texts. The handheld's own figures are measured in
// emulated cycles; this one guards the shared code against slowing down.

#include "engine/common/textdraw.h"
#include "platform/resources.h"
#include "tests/engine/bookfixture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 20 items of 63 text bytes each, one line apart: ideographs and ASCII mixed as in a book.
std::vector<uint8_t> PageEntry(bool wide)
{
    lw::test::FixturePage page;
    for (int i = 0; i < 20; ++i) {
        std::string text(63, '\0');
        for (int b = 0; b < 63; ++b) {
            if (wide && b < 62)
                text[b] = char(b % 2 == 0 ? 0xB0 + (i + b) % 40 : 0xA1 + (i * 7 + b) % 90);
            else
                text[b] = char('A' + (i + b) % 26);
        }
        page.items.push_back(lw::test::FixtureItem{0, uint16_t(i * 8), 0, 0, 0, 0x001F, text});
    }
    return lw::test::PageEntryBytes(page);
}

void DrawPage(benchmark::State &state, int width, int height, bool wide)
{
    const QByteArray zimo = lw::LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
    const auto *table = reinterpret_cast<const uint8_t *>(zimo.constData());
    const std::vector<uint8_t> entry = PageEntry(wide);
    std::vector<uint16_t> picture(size_t(2 + width * height), 0x7FFF);
    picture[0] = uint16_t(width);
    picture[1] = uint16_t(height);
    std::vector<uint16_t> page = picture;
    for (auto _ : state) {
        std::memcpy(page.data(), picture.data(), picture.size() * 2);
        lw::DrawItemTexts(page.data(), entry.data(), table);
        benchmark::DoNotOptimize(page.data());
    }
}

void Screen(benchmark::State &state)
{
    DrawPage(state, 240, 160, state.range(0) != 0);
}
void Largest(benchmark::State &state)
{
    DrawPage(state, 362, 362, state.range(0) != 0); // 131,044 pixels
}

BENCHMARK(Screen)->Arg(0)->Arg(1);
BENCHMARK(Largest)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
