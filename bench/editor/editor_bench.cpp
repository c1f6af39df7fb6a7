// The editor's answers to the author on a large book: 1,024 pages of 20 items, each page with a
// picture of its own, in the offscreen editor. Goal: opening within 150 ms; selecting another
// page, editing an item, undo and redo each within 16 ms plus the load of the picture shown
// (measured alone as LoadPicture).
#include "model/bookfile.h"
#include "platform/scripteddialogs.h"
#include "rom/picture.h"
#include "ui/editorcontext.h"
#include "ui/frmbooklist.h"
#include "ui/frmmain.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Page and item counts of the generated book; OpenBook checks the opened editor against both.
constexpr int Pages = 1024;
constexpr int Items = 20;

// Fixture: a temporary library with one book, "big", whose pages each get their own 240 x 160 PNG,
// saved before the main window is made and loaded. The members are declared in dependency order,
// so dir exists before library, library before context, and main is destroyed first.
struct BenchEditor
{
    BenchEditor()
    {
        library.EnsureFolders();
        lw::Book book;
        book.BookName = QStringLiteral("big");
        for (int p = 0; p < Pages; ++p) {
            QImage image(240, 160, QImage::Format_RGB32);
            // The colour follows the page number, so the pictures differ from page to page.
            image.fill(qRgb(p & 255, (p * 7) & 255, (p * 13) & 255));
            const QString path = dir.filePath(QStringLiteral("page%1.png").arg(p));
            image.save(path);
            book.AddPage(path);
            for (int i = 0; i < Items; ++i)
                book.AppendHoter(p, 4 + 10 * i, 8 * i, 60, 12, (p + i) % Pages + 1,
                                 QStringLiteral("255,255,255"),
                                 QStringLiteral("item %1 of page %2").arg(i).arg(p));
        }
        lw::SaveBook(book, library.BookFilePath(book.BookName));
        main = std::make_unique<lw::frmMain>(context);
        main->Load();
    }

    void Open()
    {
        // Clicks the centre of the book list's first line, as the author would, so that the timed
        // path is the real click handling.
        QListWidget *list = main->bookList()->lstBook;
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    void ClickPage(int row)
    {
        QTreeWidget *pages = main->ltvPage;
        // Clicks 4 pixels inside the row's left edge at its middle height, a point within that
        // row's own rectangle.
        const QRect rect = pages->visualItemRect(pages->topLevelItem(row));
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 4, rect.center().y()));
    }

    QTemporaryDir dir;
    lw::Library library{dir.path()};
    lw::ScriptedDialogs dialogs;
    lw::EditorContext context{library, dialogs, lw::MidiSynth::Output::Buffer};
    std::unique_ptr<lw::frmMain> main;
};

// One editor for all benchmarks, built on first use, so the 1,024 pictures are written outside
// every timed loop; each benchmark finds the state the previous ones left.
BenchEditor &Editor()
{
    static BenchEditor editor;
    return editor;
}

void OpenBook(benchmark::State &state)
{
    BenchEditor &editor = Editor();
    for (auto _ : state) {
        editor.Open(); // the open book's line again: read from its file afresh
        benchmark::DoNotOptimize(editor.main->ltvHoter->topLevelItemCount());
    }
    // After the loop: every page row is listed, and the item list shows the selected page's Items
    // items.
    if (editor.main->ltvPage->topLevelItemCount() != Pages
        || editor.main->ltvHoter->topLevelItemCount() != Items)
        state.SkipWithError("the book did not open");
}
BENCHMARK(OpenBook)->Unit(benchmark::kMillisecond);

void SelectAnotherPage(benchmark::State &state)
{
    BenchEditor &editor = Editor();
    editor.Open();
    int row = 0;
    for (auto _ : state) {
        // Alternates rows 1 and 2 so that every click changes the selection; after the loop row
        // holds the last page clicked.
        row = row == 1 ? 2 : 1;
        editor.ClickPage(row);
    }
    if (editor.context.document.selectedPage() != row)
        state.SkipWithError("the page was not selected");
}
BENCHMARK(SelectAnotherPage)->Unit(benchmark::kMillisecond);

void EditItemUndoRedo(benchmark::State &state)
{
    BenchEditor &editor = Editor();
    lw::BookDocument &document = editor.context.document;
    int n = 0;
    for (auto _ : state) {
        // Case 0 times an edit of item 3 on the selected page, with new text each time through n;
        // cases 1 and 2 time undo or redo after an untimed step back, and need an edit on the undo
        // stack, which a run of case 0 leaves.
        switch (state.range(0)) {
        case 0: {
            // Copies the current item so that editItem receives a whole changed value.
            lw::HoterEntry item = *document.item(document.selectedPage(), 3);
            item.Text = QStringLiteral("edited %1").arg(++n);
            document.editItem(document.selectedPage(), 3, item);
            break;
        }
        case 1:
            state.PauseTiming();
            document.undoStack()->redo();
            state.ResumeTiming();
            document.undoStack()->undo();
            break;
        default:
            state.PauseTiming();
            document.undoStack()->undo();
            state.ResumeTiming();
            document.undoStack()->redo();
            break;
        }
    }
}
BENCHMARK(EditItemUndoRedo)->ArgName("edit0_undo1_redo2")->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

void LoadPicture(benchmark::State &state)
{
    BenchEditor &editor = Editor();
    // The picture of page 1 of the open book, read from its PNG file on every iteration; this is
    // the load added to the 16 ms goal of the page switch.
    const QString path = editor.context.document.book().Pages[1].ImagePath;
    for (auto _ : state)
        benchmark::DoNotOptimize(lw::LoadPicture(path));
}
BENCHMARK(LoadPicture)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench/support/qtbenchmarkmain.h"
