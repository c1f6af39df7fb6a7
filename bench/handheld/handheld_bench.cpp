// The handheld view redrawn after an edit (goal: 2 ms for a 240 x 160 page with 20 items of 63
// bytes); Play from the command to the first frame on the screen, for the demo book and a book
// of 100 distinct pictures (goal: 300 ms, boot pictures not skipped); and the emulation's share
// of one core at 60 frames a second (goal: 10 %).
#include "bench/support/photobook.h"
#include "emu/enginesession.h"
#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "platform/resources.h"
#include "rom/encodings.h"
#include "rom/makerom.h"
#include "rom/picture.h"
#include "ui/frmplay.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <span>

namespace {

// 20 items of 63 bytes, one line apart, over a 240 x 160 picture.
lw::PageEntry TextPage(bool wide)
{
    lw::PageEntry page;
    page.MidiId = 255;
    for (int i = 0; i < 20; ++i) {
        QString text;
        while (lw::AnsiLength(text) + (wide ? 2 : 1) <= 63)
            text += wide ? QChar(char16_t(0x4E00 + (i * 37 + text.size() * 11) % 2000))
                         : QChar(char16_t(u'A' + (i + text.size()) % 26));
        page.Hoters.append(lw::HoterEntry{0, i * 8, 0, 0, 0, QStringLiteral("255,255,255"), text});
    }
    page.HoterCount = int32_t(page.Hoters.size());
    return page;
}

// What the view does on every edit: encode the page (its picture already converted), build the
// page copy with the texts, place it and compose the screen.
void RedrawPage(benchmark::State &state, bool wide)
{
    const QByteArray zimo = lw::LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray());
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    const QByteArray raster = lw::ImageToRaster(picture);
    const lw::PageEntry page = TextPage(wide);
    lw::HandheldScreen screen;
    for (auto _ : state) {
        screen.Load(lw::EncodeHandheldPage(page, raster), zimo);
        benchmark::DoNotOptimize(screen.Image());
    }
}
BENCHMARK_CAPTURE(RedrawPage, ascii, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RedrawPage, gbk, true)->Unit(benchmark::kMicrosecond);

// The Play command: the book built in memory, the emulator started and its first frame shown.
void PlayToFirstFrame(benchmark::State &state, const lw::Book &book, const lw::Library &library)
{
    lw::frmPlay play;
    play.setSkipBoot(false);
    play.show();
    for (auto _ : state) {
        const lw::RomBuild build = lw::AssembleBookRom(book, library);
        if (!build.ok) {
            state.SkipWithError(build.reason.toUtf8().constData());
            return;
        }
        play.Start(build.image);
        play.repaint(); // on the screen, not merely run
        if (play.framesShown() == 0)
            state.SkipWithError("no frame");
    }
}

void PlayDemo(benchmark::State &state)
{
    const lw::Library library; // the program folder, seeded with the demo by the build
    lw::Book demo;
    demo.BookName = QStringLiteral("Demo");
    lw::LoadBook(library, demo);
    if (demo.Pages.isEmpty()) {
        state.SkipWithError("the demo book is missing");
        return;
    }
    PlayToFirstFrame(state, demo, library);
}
BENCHMARK(PlayDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void PlayHundredPictures(benchmark::State &state)
{
    static lw::bench::PhotoBook book(100);
    PlayToFirstFrame(state, book.book, book.library);
}
BENCHMARK(PlayHundredPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The demo's first page with the pointer moving, frame after frame: the processor time of one
// second of play, as a share of one core.
void EmulationShareOfACore(benchmark::State &state)
{
    const lw::Library library;
    lw::Book demo;
    demo.BookName = QStringLiteral("Demo");
    lw::LoadBook(library, demo);
    const lw::RomBuild build = lw::AssembleBookRom(demo, library);
    if (!build.ok) {
        state.SkipWithError("the demo book cannot be built");
        return;
    }
    lw::emu::EngineSession session;
    session.Load(std::span(reinterpret_cast<const uint8_t *>(build.image.constData()),
                           size_t(build.image.size())));
    if (!session.RunUntilSettledOn(0, lw::emu::EngineSession::MaxBootFrames)) {
        state.SkipWithError("the demo never reached page 0");
        return;
    }
    double cpu = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        for (int i = 0; i < lw::frmPlay::FramesPerSecond; ++i) {
            session.handheld().HoldKeys(i % 40 < 20 ? lw::emu::KeyRight : lw::emu::KeyLeft);
            session.RunFrames(1);
        }
        cpu += ThreadSeconds() - start;
        frames += lw::frmPlay::FramesPerSecond;
    }
    state.counters["core_percent"] = 100.0 * cpu / (double(frames) / lw::frmPlay::FramesPerSecond);
    state.counters["ms_per_frame"] = 1000.0 * cpu / double(frames);
}
BENCHMARK(EmulationShareOfACore)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#include "bench/support/qtbenchmarkmain.h"
