// Load plus save of a large book against a baseline that only cuts the same bytes at 0xFF.
// Goal: load + save within 5 times the baseline.
#include "model/bookfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Pages = 1024;
constexpr int ItemsPerPage = 20;

// A book as an author makes one: half the item texts Chinese, colour texts, picture paths.
lw::Book LargeBook()
{
    lw::Book book;
    for (int p = 0; p < Pages; ++p) {
        book.AddPage(QStringLiteral("C:\\Books\\Pictures\\page%1.bmp").arg(p));
        for (int k = 0; k < ItemsPerPage; ++k) {
            const QString text = k % 2 ? QString::fromUtf8("第%1页的第%2行文字").arg(p).arg(k)
                                       : QStringLiteral("Line %1 of page %2").arg(k).arg(p);
            book.AppendHoter(p, 10 * k, 8 * k, k % 3 ? 0 : 40, k % 3 ? 0 : 12, (p + k) % Pages,
                             QStringLiteral("%1,%2,0").arg(k * 12).arg(255 - k), text);
        }
    }
    return book;
}

const QByteArray &LargeBookBytes()
{
    static const QByteArray bytes = lw::BookToBytes(LargeBook());
    return bytes;
}

void LoadAndSave(benchmark::State &state)
{
    const QByteArray &bytes = LargeBookBytes();
    for (auto _ : state) {
        lw::Book book;
        lw::BookFromBytes(book, bytes);
        const QByteArray saved = lw::BookToBytes(book);
        benchmark::DoNotOptimize(saved.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(LoadAndSave)->Unit(benchmark::kMillisecond);

// The two halves on their own, for information.
void LoadOnly(benchmark::State &state)
{
    const QByteArray &bytes = LargeBookBytes();
    for (auto _ : state) {
        lw::Book book;
        lw::BookFromBytes(book, bytes);
        benchmark::DoNotOptimize(book.Pages.size());
    }
}
BENCHMARK(LoadOnly)->Unit(benchmark::kMillisecond);

void SaveOnly(benchmark::State &state)
{
    const lw::Book book = LargeBook();
    for (auto _ : state)
        benchmark::DoNotOptimize(lw::BookToBytes(book).size());
}
BENCHMARK(SaveOnly)->Unit(benchmark::kMillisecond);

// The baseline: cut the bytes at 0xFF into fields, nothing more.
void SplitBaseline(benchmark::State &state)
{
    const QByteArray &bytes = LargeBookBytes();
    for (auto _ : state) {
        const QList<QByteArray> fields = bytes.split('\xFF');
        benchmark::DoNotOptimize(fields.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(SplitBaseline)->Unit(benchmark::kMillisecond);

// A stricter baseline for comparison: the cut without copying any field.
void SplitViewsBaseline(benchmark::State &state)
{
    const QByteArray &bytes = LargeBookBytes();
    for (auto _ : state) {
        std::vector<QByteArrayView> fields;
        const char *start = bytes.constData();
        const char *end = start + bytes.size();
        for (;;) {
            const char *stop = std::find(start, end, '\xFF');
            fields.emplace_back(start, stop - start);
            if (stop == end)
                break;
            start = stop + 1;
        }
        benchmark::DoNotOptimize(fields.data());
    }
}
BENCHMARK(SplitViewsBaseline)->Unit(benchmark::kMillisecond);

// For information: the same through real files, atomic save included.
void LoadAndSaveOnDisk(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book"));
    lw::SaveBook(LargeBook(), path);
    for (auto _ : state) {
        lw::Book book;
        lw::LoadBook(book, path);
        benchmark::DoNotOptimize(lw::SaveBook(book, path));
    }
}
BENCHMARK(LoadAndSaveOnDisk)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // One plain run, or with repetitions the median of them. CPU time: the machine may be
        // busy with other work, and both sides run on this one thread.
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && run.iterations > 0)
                mTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Per iteration, in the benchmark's unit (all here use milliseconds).
    double time(const std::string &name) const
    {
        const auto found = mTimes.find(name);
        return found == mTimes.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double work = reporter.time("LoadAndSave");
    const double split = reporter.time("SplitBaseline");
    const double views = reporter.time("SplitViewsBaseline");
    std::printf("\nbook of %d pages x %d items, %lld bytes\n", Pages, ItemsPerPage,
                static_cast<long long>(LargeBookBytes().size()));
    if (work > 0 && split > 0)
        std::printf("load + save / split baseline: %.2f (goal <= 5)\n", work / split);
    if (work > 0 && views > 0)
        std::printf("load + save / split without copies: %.2f (for information)\n", work / views);
    return 0;
}
