// The link map of a book of 1024 pages with 20 links each: the first layout and drawing of the
// whole book, an edit of one link drawn again, and frames of panning and zooming with the
// thumbnails made. Goals: 2 s, 100 ms, and 16.7 ms a frame (60 frames a second).
#include "linkmap/linkgraph.h"
#include "linkmap/linkmaplayout.h"
#include "linkmap/linkmapscene.h"
#include "linkmap/linkmapview.h"
#include "model/book.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Pages = 1024;
constexpr int LinksPerPage = 20;
constexpr int Pictures = 16;
const QSize Screen(1280, 800);

// Pages sharing 16 pictures; links mostly to nearby pages, some anywhere, as a branching story
// tends to have them.
struct BenchBook
{
    BenchBook()
    {
        book.BookName = "bench";
        QStringList paths;
        for (int i = 0; i < Pictures; ++i) {
            QImage image(240, 160, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 360 / Pictures, 160, 200));
            paths.append(dir.filePath(QStringLiteral("p%1.png").arg(i)));
            image.save(paths.back());
        }
        QRandomGenerator random(7);
        for (int p = 0; p < Pages; ++p) {
            book.AddPage(paths[p % Pictures]);
            for (int i = 0; i < LinksPerPage; ++i) {
                const int target = i < 12 ? (p + 1 + int(random.bounded(40))) % Pages
                                          : int(random.bounded(Pages));
                book.AppendHoter(p, 10 * i, 10, 10, 10, target + 1, "0,0,0", "link");
            }
        }
    }

    QTemporaryDir dir;
    lw::Book book;
};

BenchBook &Bench()
{
    static BenchBook bench;
    return bench;
}

// The map of a book in a screen-sized view showing the whole book, as the window opens it.
struct MapOnScreen
{
    explicit MapOnScreen(const lw::Book &book)
    {
        view.resize(Screen);
        view.setScene(&scene);
        scene.showBook(book, 0);
        view.fitWholeBook();
    }

    // One frame of the view as the window paints it.
    void paint()
    {
        frame.fill(Qt::white);
        view.viewport()->render(&frame);
    }

    lw::LinkMapScene scene;
    lw::LinkMapView view;
    QImage frame{Screen, QImage::Format_ARGB32_Premultiplied};
};

void BM_LayoutOnly(benchmark::State &state)
{
    const lw::LinkGraph graph = lw::BuildLinkGraph(Bench().book);
    for (auto _ : state)
        benchmark::DoNotOptimize(lw::LayOutLinkGraph(graph).ok);
    state.counters["arrows"] = double(graph.arrows.size());
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstLayoutAndDraw(benchmark::State &state)
{
    for (auto _ : state) {
        MapOnScreen map(Bench().book);
        map.paint();
    }
}
BENCHMARK(BM_FirstLayoutAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EditOneLinkRedrawn(benchmark::State &state)
{
    lw::Book book = Bench().book;
    MapOnScreen map(book);
    map.paint();
    int edit = 0;
    for (auto _ : state) {
        const int page = (edit * 37) % Pages;
        lw::HoterEntry &item = book.Pages[page].Hoters[edit % LinksPerPage];
        item.NextPageID = item.NextPageID % Pages + 1;
        map.scene.updatePages(book, {page}, 0);
        map.paint();
        ++edit;
    }
}
BENCHMARK(BM_EditOneLinkRedrawn)->Unit(benchmark::kMillisecond);

// Frames of a view moving over the map with the thumbnails made: the whole book fitted
// (state 0) and at 1:1 (state 1).
void BM_PanZoomFrame(benchmark::State &state)
{
    MapOnScreen map(Bench().book);
    lw::LinkMapView &view = map.view;
    if (state.range(0) == 1) {
        view.resetTransform();
        view.centerOn(map.scene.pageCenter(0));
    }
    int step = 0;
    const auto next = [&] {
        // Pan a little and zoom a little in turn, as a drag and a wheel do.
        if (step % 2 == 0)
            view.translate(step % 4 == 0 ? 7 : -7, 1);
        else
            view.zoomBy(step % 4 == 1 ? 1.02 : 1 / 1.02);
        map.paint();
        ++step;
    };
    // The first frames make the thumbnails and the pictures of the arrows in sight.
    for (int i = 0; i < 8; ++i)
        next();
    for (auto _ : state)
        next();
}
BENCHMARK(BM_PanZoomFrame)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench/support/qtbenchmarkmain.h"
