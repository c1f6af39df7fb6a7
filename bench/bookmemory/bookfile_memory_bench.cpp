// The heap a book file reader needs at its peak, against the file's size, for files a damaged
// or hostile book could be: 16 MB of 0xFF bytes (millions of empty fields) and 1,000,000 fields
// in 2 MB, besides a book as an author makes one. What the produced book holds afterwards (the
// model) is counted apart. Goal: peak within 4 times the file plus the model.
// Exits with status 1 when a case misses the goal.
#include "bench/bookmemory/heappeak.h"
#include "model/bookfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using lw::bench::HeapNow;
using lw::bench::HeapPeak;
using lw::bench::ResetHeapPeak;

constexpr double Goal = 4.0;

QByteArray AllSeparators()
{
    return QByteArray(16 << 20, '\xFF');
}

// One page claiming 142,856 items of one-digit fields: 1,000,000 fields, 2 MB.
QByteArray ManySmallItems()
{
    constexpr int Items = 142856;
    QByteArray bytes = "0\xFF" "0\xFF" "0\xFF" + QByteArray::number(Items) + '\xFF';
    bytes.reserve(2 << 20);
    for (int i = 0; i < Items * 7; ++i)
        bytes += "1\xFF";
    return bytes + "1";
}

// 200,000 pages of five fields each: 1,000,000 fields, 2 MB.
QByteArray ManyEmptyPages()
{
    constexpr int Pages = 200000;
    QByteArray bytes;
    bytes.reserve(2 << 20);
    for (int i = 0; i < Pages * 5 - 1; ++i)
        bytes += "0\xFF";
    return bytes + QByteArray::number(Pages);
}

QByteArray AuthorsBook()
{
    lw::Book book;
    for (int p = 0; p < 1024; ++p) {
        book.AddPage(QStringLiteral("C:\\Books\\Pictures\\page%1.bmp").arg(p));
        for (int k = 0; k < 20; ++k)
            book.AppendHoter(p, 10 * k, 8 * k, 40, 12, (p + k) % 1024, QStringLiteral("0,0,0"),
                             k % 2 ? QString::fromUtf8("第%1页的第%2行文字").arg(p).arg(k)
                                   : QStringLiteral("Line %1 of page %2").arg(k).arg(p));
    }
    return lw::BookToBytes(book);
}

struct Measure
{
    std::string name;
    double fileBytes = 0;
    double peakBytes = 0;  // above what the heap held before the load
    double modelBytes = 0; // what the book holds after it
    double ratio() const { return (peakBytes - modelBytes) / fileBytes; }
};

std::vector<Measure> gMeasures;

// Loads the book from a file of these bytes: ReadWholeFile and the reader, as the library does.
void PeakOfLoading(benchmark::State &state, const std::string &name,
                   const std::function<QByteArray()> &makeBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book"));
    qsizetype fileBytes = 0;
    {
        const QByteArray bytes = makeBytes();
        fileBytes = bytes.size();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != fileBytes) {
            state.SkipWithError("cannot write the book file");
            return;
        }
    }
    Measure measure{name, double(fileBytes)};
    for (auto _ : state) {
        const std::size_t before = HeapNow();
        ResetHeapPeak();
        lw::Book book;
        lw::LoadBook(book, path);
        measure.peakBytes = double(HeapPeak() - before);
        measure.modelBytes = double(HeapNow() - before);
        benchmark::DoNotOptimize(book.Pages.size());
    }
    state.counters["file_MB"] = measure.fileBytes / 1e6;
    state.counters["peak_MB"] = measure.peakBytes / 1e6;
    state.counters["model_MB"] = measure.modelBytes / 1e6;
    state.counters["(peak-model)/file"] = measure.ratio();
    gMeasures.push_back(measure);
}

BENCHMARK_CAPTURE(PeakOfLoading, AllSeparators16MB, std::string("16 MB of 0xFF"), AllSeparators)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeakOfLoading, ManySmallItems, std::string("1,000,000 item fields in 2 MB"),
                  ManySmallItems)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeakOfLoading, ManyEmptyPages, std::string("1,000,000 page fields in 2 MB"),
                  ManyEmptyPages)
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeakOfLoading, AuthorsBook, std::string("1024 pages x 20 items"), AuthorsBook)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool met = true;
    std::printf("\nbook file reader, heap at its peak (goal: peak - model <= %.0f x file)\n", Goal);
    for (const Measure &m : gMeasures) {
        std::printf("  %-32s file %9.0f bytes, peak %10.0f, model %10.0f: %.2f x file%s\n",
                    m.name.c_str(), m.fileBytes, m.peakBytes, m.modelBytes, m.ratio(),
                    m.ratio() <= Goal ? "" : "  GOAL MISSED");
        met = met && m.ratio() <= Goal;
    }
    return met ? 0 : 1;
}
