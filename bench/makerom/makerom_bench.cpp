// Building a book of 100 pages with 100 distinct 240 x 160 PNG pictures, beside the time it takes
// merely to decode those pictures. Goal: the whole build within 1.5 times the decode time.
#include "bench/support/photobook.h"
#include "model/book.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "rom/picture.h"
#include "rom/romsources.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Pages = 100;

using BenchLibrary = lw::bench::PhotoBook;

BenchLibrary &Fixture()
{
    static BenchLibrary fixture(Pages);
    return fixture;
}

void DecodeAll(const QStringList &paths)
{
    for (const QString &path : paths)
        benchmark::DoNotOptimize(lw::LoadPicture(path));
}

// The decode baseline and the build, timed in the same iterations; the ratio is the goal.
void BuildVersusDecode(benchmark::State &state)
{
    BenchLibrary &f = Fixture();
    qint64 decodeNs = 0, buildNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DecodeAll(f.paths);
        decodeNs += timer.nsecsElapsed();

        lw::Book book = f.book;
        timer.restart();
        const lw::RomBuild build = lw::AssembleRom(book, f.sources);
        buildNs += timer.nsecsElapsed();
        if (!build.ok)
            state.SkipWithError(build.reason.toUtf8().constData());
        benchmark::DoNotOptimize(build.image.data());
    }
    const double n = double(state.iterations());
    state.counters["decode_ms"] = decodeNs / n / 1e6;
    state.counters["build_ms"] = buildNs / n / 1e6;
    state.counters["build/decode"] = double(buildNs) / double(decodeNs);
}
BENCHMARK(BuildVersusDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole command: build and write Book/bench.GBA atomically.
void MakeRomToFile(benchmark::State &state)
{
    BenchLibrary &f = Fixture();
    for (auto _ : state) {
        lw::Book book = f.book;
        const lw::MakeRomResult result = lw::MakeRom(book, f.library);
        if (result.status != lw::MakeRomResult::Status::Made)
            state.SkipWithError(result.reason.toUtf8().constData());
    }
}
BENCHMARK(MakeRomToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding and converting one after another on one thread: what the build would cost without
// spreading the pictures over the cores (for information).
void ConvertSequentially(benchmark::State &state)
{
    BenchLibrary &f = Fixture();
    for (auto _ : state) {
        for (const QString &path : f.paths)
            benchmark::DoNotOptimize(lw::ConvertPicture(path));
    }
}
BENCHMARK(ConvertSequentially)->Unit(benchmark::kMillisecond)->UseRealTime();

// The conversion alone of the largest page the editor admits, 131,068 pixels.
void ConvertLargestPage(benchmark::State &state)
{
    QImage largest(131068 / 4, 4, QImage::Format_RGB32);
    largest.fill(qRgb(12, 200, 99));
    for (auto _ : state)
        benchmark::DoNotOptimize(lw::ImageToRaster(largest));
    state.counters["pixels"] = double(largest.width()) * largest.height();
}
BENCHMARK(ConvertLargestPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
