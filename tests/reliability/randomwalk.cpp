// The engine random walk: random books built by `leafwork make-rom`, read in mGBA with 20,000
// frames of random keys each. Throughout, the frame loop stays alive, every page change finishes
// within its 33 frames, and the engine writes nothing it should not: the page copy and the
// screen are what the host draws from the cartridge, external work RAM changes nowhere beyond
// the page copies made, and the IWRAM code, the book index and the space above the stack keep
// their bytes.
//
// LEAFWORK_WALK_SEED=<n> repeats a walk; LEAFWORK_WALK_FRAMES=<n> and LEAFWORK_WALK_BOOKS=<n>
// change its length.

#include "engine/common/booklayout.h"
#include "engine/common/pagetexts.h"
#include "engine_symbols.h"
#include "platform/resources.h"
#include "tests/reader/readerfixture.h"

#include <QRandomGenerator>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

constexpr uint32_t Ewram = 0x02000000;
constexpr uint32_t EwramBytes = 0x40000;
constexpr uint32_t StackTop = 0x03007F00; // the start code's stack; above it the handheld's own
constexpr uint32_t AboveStackBytes = 0x100;
constexpr int ChangeFrames = 33;          // 16 darkening, 1 loading, 16 brightening

int EnvNumber(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

quint32 BaseSeed()
{
    static const quint32 seed = quint32(EnvNumber("LEAFWORK_WALK_SEED", int(std::time(nullptr) & 0x7FFFFFFF)));
    return seed;
}

uint16_t Le16(const QByteArray &bytes, qsizetype at)
{
    return uint16_t(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8);
}

uint32_t Le32(const QByteArray &bytes, qsizetype at)
{
    return uint32_t(Le16(bytes, at)) | uint32_t(Le16(bytes, at + 2)) << 16;
}

class RandomWalk : public ReaderTest, public ::testing::WithParamInterface<int>
{
protected:
    RandomWalk() : mRandom(BaseSeed() + quint32(GetParam())) {}

    int Below(int n) { return int(mRandom.bounded(quint32(n))); }

    QString RandomText()
    {
        static const QString chinese = QString::fromUtf8("书页图画文字中国你好世界，。");
        QString text;
        const int length = Below(40);
        for (int i = 0; i < length; ++i) {
            switch (Below(4)) {
            case 0: text += chinese.at(Below(int(chinese.size()))); break;
            case 1: text += QLatin1Char(' '); break;
            default: text += QChar(u'!' + Below(94)); break;
            }
        }
        return text;
    }

    // Pages of different sizes (larger than the screen too, and one that is no picture), items
    // anywhere on and off the picture, large link areas to every page.
    Book RandomBook()
    {
        static const QSize sizes[] = {{240, 160}, {100, 50}, {434, 302}, {300, 200}, {200, 600},
                                      {480, 120}, {17, 230}, {0, 0}};
        Book book;
        book.BookName = QStringLiteral("walk");
        const int pages = 2 + Below(6);
        for (int p = 0; p < pages; ++p) {
            const QSize size = sizes[Below(std::size(sizes))];
            book.AddPage(Picture(QStringLiteral("p%1.png").arg(p), size.width(), size.height(), p));
            const int items = Below(7);
            for (int k = 0; k < items; ++k) {
                const int w = std::max(size.width(), 1), h = std::max(size.height(), 1);
                const bool link = Below(3) != 0;
                book.AppendHoter(p, Below(w + 20), Below(h + 20),
                                 link ? 20 + Below(120) : 0, link ? 20 + Below(80) : 0,
                                 Below(pages + 1), QStringLiteral("%1,%2,%3").arg(Below(256)).arg(Below(256)).arg(Below(256)),
                                 RandomText());
            }
        }
        return book;
    }

    // Keys held for a few frames: mostly the pad, with A, B, Start and page turns among them.
    uint16_t RandomKeys()
    {
        static const uint16_t pads[] = {0, KeyUp, KeyDown, KeyLeft, KeyRight, KeyUp | KeyLeft,
                                        KeyUp | KeyRight, KeyDown | KeyLeft, KeyDown | KeyRight};
        switch (Below(12)) {
        case 0: return KeyA;
        case 1: return KeyB;
        case 2: return Below(4) == 0 ? KeyStart : KeyA;
        case 3: return uint16_t(KeyL | (Below(2) ? KeyLeft : KeyRight));
        case 4: return uint16_t(Below(1024)); // anything, Select and R included
        default: return pads[Below(std::size(pads))];
        }
    }

    // The raster record of a page with its texts drawn, as the page copy must hold it.
    QByteArray ExpectedPageCopy(int page) const
    {
        const BookIndex &index = mIndex;
        const qsizetype entry = qsizetype(index.PageTable[page] - layout::CartridgeBase);
        const qsizetype items = Le16(mImage, entry + layout::PageEntryItemCount);
        const qsizetype raster = qsizetype(index.RasterBase - layout::CartridgeBase) + Le32(mImage, entry);
        const qsizetype bytes = 4 + 2 * qsizetype(Le16(mImage, raster)) * Le16(mImage, raster + 2);
        QByteArray record = mImage.mid(raster, bytes);
        DrawPageTexts(record, QByteArrayView(mImage.constData() + entry, 8 + 76 * items), mGlyphs);
        return record;
    }

    uint32_t RecordBytes(int page) const
    {
        const BookIndex &index = mIndex;
        if (page < 0 || page >= index.PageCount)
            return 4;
        const qsizetype entry = qsizetype(index.PageTable[page] - layout::CartridgeBase);
        const qsizetype raster = qsizetype(index.RasterBase - layout::CartridgeBase) + Le32(mImage, entry);
        return 4 + 2 * uint32_t(Le16(mImage, raster)) * Le16(mImage, raster + 2);
    }

    std::vector<uint8_t> IwramCode() const
    {
        return gba.ReadBytes(sym::IwramStart, sym::IwramEnd - sym::IwramStart);
    }

    QRandomGenerator mRandom;
    BookIndex mIndex{}; // as the engine built it at power-on
    QByteArray mGlyphs = LoadResource("ZIMO").value_or(QByteArray());
};

TEST_P(RandomWalk, EngineStaysAliveOnTimeAndInsideItsBuffers)
{
    const quint32 seed = BaseSeed() + quint32(GetParam());
    SCOPED_TRACE("reproduce with LEAFWORK_WALK_SEED=" + std::to_string(BaseSeed()) + " (book "
                 + std::to_string(GetParam()) + ", seed " + std::to_string(seed) + ")");
    const int frames = EnvNumber("LEAFWORK_WALK_FRAMES", 20000);
    ASSERT_FALSE(mGlyphs.isEmpty());
    const Book book = RandomBook();
    ASSERT_NO_FATAL_FAILURE(BuildAndBoot(book));

    // What must never change once the book is shown.
    const std::vector<uint8_t> index = gba.ReadBytes(sym::Index, sizeof(BookIndex));
    mIndex = Index();
    const std::vector<uint8_t> aboveStack = gba.ReadBytes(StackTop, AboveStackBytes);
    const std::vector<uint8_t> code = IwramCode();
    ASSERT_EQ(code, std::vector<uint8_t>(mImage.begin() + (sym::IwramLoad - layout::CartridgeBase),
                                         mImage.begin() + (sym::IwramLoad - layout::CartridgeBase) + code.size()))
        << "the IWRAM code is not the image's";
    std::vector<uint8_t> ewram = gba.ReadBytes(Ewram, EwramBytes);
    uint32_t dirtyEnd = RecordBytes(Vars().CurrentPage); // the page copies made since the last look

    int busy = 0, changes = 0, longest = 0, checks = 0, sinceLook = 0;
    std::vector<int> pagesSeen(book.Pages.size(), 0);
    for (int frame = 0; frame < frames;) {
        const uint16_t keys = RandomKeys();
        gba.HoldKeys(keys);
        const int hold = 1 + Below(24);
        for (int f = 0; f < hold && frame < frames; ++f, ++frame) {
            gba.RunFrames(1);
            const EngineVars vars = Vars();
            ASSERT_GE(vars.CurrentPage, 0) << "frame " << frame;
            ASSERT_LT(vars.CurrentPage, int(book.Pages.size())) << "frame " << frame;
            dirtyEnd = std::max(dirtyEnd, RecordBytes(vars.CurrentPage));
            const bool idle = vars.EngineState == Idle && vars.PagePending == 0;
            if (!idle) {
                ++busy;
                ASSERT_LE(busy, ChangeFrames) << "a page change still running at frame " << frame;
                continue;
            }
            const bool changed = busy > 0;
            if (changed) {
                ++changes;
                longest = std::max(longest, busy);
                ++pagesSeen[vars.CurrentPage];
            }
            busy = 0;
            if (!changed && ++sinceLook < 120)
                continue;
            sinceLook = 0;

            // The full look, after each change and now and then.
            ++checks;
            // The screen shows the pointer where the frame before left it: let go of the keys
            // for a frame, so that the pointer stays where the engine's state says.
            gba.HoldKeys(0);
            gba.RunFrames(1);
            ++frame;
            ASSERT_TRUE(Vars().EngineState == Idle && Vars().PagePending == 0) << "frame " << frame;
            const QByteArray expected = ExpectedPageCopy(vars.CurrentPage);
            const std::vector<uint8_t> copy = gba.ReadBytes(Ewram, uint32_t(expected.size()));
            const auto wrong = std::mismatch(copy.begin(), copy.end(), expected.begin(),
                                             [](uint8_t a, char b) { return a == uint8_t(b); });
            ASSERT_TRUE(wrong.first == copy.end())
                << "the page copy of page " << vars.CurrentPage << " differs at byte "
                << (wrong.first - copy.begin()) << " of " << copy.size() << ": " << int(*wrong.first)
                << " instead of " << int(uint8_t(*wrong.second)) << ", frame " << frame;
            ASSERT_TRUE(SameScreen(gba.ScreenBgr555(), ExpectedScreen())) << "frame " << frame;
            const std::vector<uint8_t> now = gba.ReadBytes(Ewram, EwramBytes);
            const auto differs = std::mismatch(now.begin() + dirtyEnd, now.end(), ewram.begin() + dirtyEnd);
            ASSERT_TRUE(differs.first == now.end())
                << "external work RAM changed at " << std::hex << Ewram + (differs.first - now.begin())
                << ", beyond the page copies (" << std::dec << dirtyEnd << " bytes) at frame " << frame;
            ewram = now;
            dirtyEnd = RecordBytes(vars.CurrentPage);
            ASSERT_EQ(gba.ReadBytes(sym::Index, sizeof(BookIndex)), index) << "the book index, frame " << frame;
            ASSERT_EQ(gba.ReadBytes(StackTop, AboveStackBytes), aboveStack) << "above the stack, frame " << frame;
            ASSERT_EQ(IwramCode(), code) << "the IWRAM code, frame " << frame;
            // The loop is alive: the next frame step comes within two frames.
            if (checks % 4 == 0) {
                ASSERT_TRUE(gba.RunUntil(sym::FrameStep, 2 * uint64_t(CyclesPerFrame)))
                    << "no frame step within two frames at frame " << frame;
            }
            gba.HoldKeys(keys);
        }
    }
    gba.HoldKeys(0);
    std::printf("book %d (seed %u): %d pages, %d frames, %d page changes (longest %d frames), "
                "%d full looks, pages reached:",
                GetParam(), seed, int(book.Pages.size()), frames, changes, longest, checks);
    for (int count : pagesSeen)
        std::printf(" %d", count);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Books, RandomWalk,
                         ::testing::Range(0, EnvNumber("LEAFWORK_WALK_BOOKS", 4)));

} // namespace
} // namespace lw::test
