// Building a book of 100 pages with 100 distinct 240 x 160 PNG pictures, beside the time it takes
// merely to decode those pictures. Goal: the whole build within 1.5 times the decode time.
#include "model/book.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "rom/picture.h"
#include "rom/romsources.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Pages = 100;

// A library with 100 photo-like pictures (smooth shading with grain, so the PNGs are neither
// trivial to inflate nor pure noise) and a book that shows each once, with a few items a page.
struct BenchLibrary
{
    BenchLibrary()
    {
        library.EnsureFolders();
        book.BookName = "bench";
        QRandomGenerator random(42);
        for (int p = 0; p < Pages; ++p) {
            QImage image(240, 160, QImage::Format_RGB32);
            for (int y = 0; y < 160; ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < 240; ++x) {
                    const int grain = int(random.bounded(24));
                    row[x] = qRgb((x + p * 3 + grain) & 255, (y * 2 + p + grain) & 255,
                                  (x + y + p * 7 + grain) & 255);
                }
            }
            const QString path = dir.filePath(QStringLiteral("page%1.png").arg(p));
            image.save(path);
            paths.append(path);
            book.AddPage(path);
            for (int i = 0; i < 4; ++i)
                book.AppendHoter(p, 10 + 50 * i, 20, 40, 12, (p + i) % Pages + 1, "255,255,255",
                                 QStringLiteral("link %1 of page %2").arg(i).arg(p));
        }
        sources = lw::LoadRomSources(library).sources;
    }

    QTemporaryDir dir;
    lw::Library library{dir.path()};
    QStringList paths;
    lw::Book book;
    lw::RomSources sources;
};

BenchLibrary &Fixture()
{
    static BenchLibrary fixture;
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
