// Text drawing on any item records, with the real glyph table or any other: nothing is written outside the page
// copy (guard areas on both sides stay as they were) and nothing is read outside the glyph
// table or the page entry (both allocated to the byte, so AddressSanitizer sees any read past).
#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "engine/common/textdraw.h"
#include "platform/resources.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t GuardHalfwords = 512;
constexpr uint16_t GuardValue = 0xA5C3;

void Check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    namespace layout = lw::layout;
    namespace glyphs = lw::glyphs;

    // The page copy: a raster record of any size the page copy admits, between two guards.
    const uint16_t width = in.ConsumeIntegralInRange<uint16_t>(0, 300);
    const uint16_t height = in.ConsumeIntegralInRange<uint16_t>(0, 300);
    if (uint32_t(width) * height > layout::MaxPagePixels)
        return 0;
    const size_t pixels = size_t(width) * height;
    std::vector<uint16_t> copy(GuardHalfwords + 2 + pixels + GuardHalfwords, GuardValue);
    uint16_t *page = copy.data() + GuardHalfwords;
    page[0] = width;
    page[1] = height;
    const uint16_t background = in.ConsumeIntegral<uint16_t>();
    for (size_t i = 0; i < pixels; ++i)
        page[2 + i] = uint16_t(background + i * 7);

    // The glyph table: half the time the real one; otherwise a small table of any ranges, a
    // length word that never claims more than there is, and glyph bits from the input.
    static const QByteArray real = lw::LoadResource("ZIMO").value_or(QByteArray());
    std::vector<uint8_t> table;
    if (in.ConsumeBool() && !real.isEmpty()) {
        table.assign(real.begin(), real.end());
    } else {
        table.resize(in.ConsumeIntegralInRange<uint32_t>(glyphs::GlyphDataOffset, 8192));
        const auto length = in.ConsumeIntegralInRange<uint32_t>(0, uint32_t(table.size()));
        for (int i = 0; i < 4; ++i)
            table[i] = uint8_t(length >> (8 * i));
        for (uint32_t i = glyphs::FirstSingleField; i < glyphs::GlyphDataOffset; ++i)
            table[i] = in.ConsumeIntegral<uint8_t>();
        // A pattern from the input repeated, so that short inputs still ink the page.
        const std::vector<uint8_t> pattern = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 64));
        for (size_t i = glyphs::GlyphDataOffset; i < table.size() && !pattern.empty(); ++i)
            table[i] = pattern[i % pattern.size()];
    }

    // The page entry: header and item records straight from the input, every byte of them.
    const uint16_t items = in.ConsumeIntegralInRange<uint16_t>(0, 8);
    std::vector<uint8_t> entry(layout::PageEntryHeaderBytes + items * layout::ItemRecordBytes);
    entry[layout::PageEntryItemCount] = uint8_t(items);
    for (size_t i = layout::PageEntryHeaderBytes; i < entry.size(); ++i)
        entry[i] = in.ConsumeIntegral<uint8_t>();
    // The builder's promise: every text field holds a zero byte. Half the time it is kept to,
    // the other half not, since the drawing stops at the field's end all the same.
    if (in.ConsumeBool())
        for (uint16_t k = 0; k < items; ++k)
            entry[layout::PageEntryHeaderBytes + k * layout::ItemRecordBytes + layout::ItemText + 63] = 0;

    lw::DrawItemTexts(page, entry.data(), table.data());

    for (size_t i = 0; i < GuardHalfwords; ++i) {
        Check(copy[i] == GuardValue, "written in front of the page copy");
        Check(copy[GuardHalfwords + 2 + pixels + i] == GuardValue, "written behind the page copy");
    }
    Check(page[0] == width && page[1] == height, "the raster record's header was written");
    return 0;
}
