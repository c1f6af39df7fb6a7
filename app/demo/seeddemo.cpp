// Seeds a program folder with the demo library: a small book of four linked pages, its
// pictures, one logo and one tune. Runs at build time; a file that is already there is never
// replaced, so an author's changes to the demo survive every build.
//
//   leafwork_seed_demo [--relative-pictures] PROGRAM_FOLDER
//
// With --relative-pictures the book keeps its pictures by paths relative to the library, as the
// installed demo does: a new per-user library gets its own copy with the paths made absolute.
#include "app/demo/demopictures.h"
#include "media/midifile.h"
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "platform/files.h"
#include "rom/encodings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <string_view>

namespace {

using namespace lw;

bool Missing(const QString &path)
{
    return !QFileInfo::exists(path);
}

void Report(const QString &path, bool ok)
{
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "seeded" : "could not write",
                 qPrintable(QDir::toNativeSeparators(path)));
}

void SeedPicture(const QString &path, const QImage &picture)
{
    if (Missing(path))
        Report(path, picture.save(path, "PNG"));
}

void SeedFile(const QString &path, const QByteArray &bytes)
{
    if (Missing(path))
        Report(path, WriteFileAtomically(path, bytes));
}

// Link areas as large as the text on the handheld: 6 pixels a narrow character, 12 a wide
// one, 12 high.
void AddLink(Book &book, int page, int x, int y, int target, const char *color, const char *text)
{
    const QString line = QString::fromUtf8(text);
    book.AppendHoter(page, x, y, AnsiLength(line) * 6, 12, target, QString::fromUtf8(color), line);
}

void AddText(Book &book, int page, int x, int y, const char *color, const char *text)
{
    book.AppendHoter(page, x, y, 0, 0, 0, QString::fromUtf8(color), QString::fromUtf8(text));
}

Book DemoBook(const QStringList &pictures)
{
    Book book;
    book.BookName = QStringLiteral("Demo");
    for (const QString &picture : pictures)
        book.AddPage(picture);
    book.SetMidiId(0, 1);
    book.SetMidiId(2, 1);

    AddText(book, 0, 60, 20, "255,255,255", "Leafwork 示例书");
    AddText(book, 0, 36, 40, "255,255,255", "一片叶子的旅行");
    AddLink(book, 0, 60, 120, 2, "255,255,0", "开始阅读 Start");
    AddLink(book, 0, 60, 138, 4, "255,255,255", "结尾 The end");

    AddText(book, 1, 8, 8, "255,255,255", "森林里住着一片会说话的叶子。");
    AddText(book, 1, 8, 24, "255,255,255", "A leaf that could talk.");
    AddLink(book, 1, 150, 140, 3, "255,255,0", "下一页 Next");
    AddLink(book, 1, 8, 140, 1, "200,255,200", "返回 Back");

    AddText(book, 2, 8, 8, "0,0,96", "风把叶子带到了海边。");
    AddText(book, 2, 8, 24, "0,0,96", "The wind took it to the sea.");
    AddLink(book, 2, 150, 140, 4, "255,255,0", "下一页 Next");
    AddLink(book, 2, 8, 140, 2, "255,255,255", "上一页 Prev");

    AddText(book, 3, 8, 8, "255,255,200", "夜里，叶子看着星星睡着了。");
    AddText(book, 3, 8, 24, "255,255,200", "Good night, little leaf.");
    AddLink(book, 3, 8, 140, 1, "255,255,0", "回到开头 Start again");
    return book;
}

// An original little tune for a music box, twelve bars at 100 beats a minute.
QByteArray DemoTune()
{
    constexpr int Beat = 480;
    const int melody[][2] = {
        {64, 1}, {67, 1}, {69, 2}, {67, 1}, {64, 1}, {62, 2}, {60, 1}, {62, 1}, {64, 1}, {67, 1},
        {64, 4}, {69, 1}, {72, 1}, {71, 2}, {69, 1}, {67, 1}, {64, 2}, {62, 1}, {64, 1}, {67, 1},
        {62, 1}, {60, 4}, {67, 1}, {69, 1}, {67, 1}, {64, 1}, {62, 2}, {64, 2}, {60, 4},
    };
    QList<MidiNote> notes;
    int at = 0;
    for (const auto &[key, beats] : melody) {
        notes.append(MidiNote{key, at, beats * Beat - 40, 100});
        at += beats * Beat;
    }
    // A low note at the start of every bar.
    const int bass[] = {48, 43, 45, 48, 41, 43, 48, 43, 41, 43, 43, 48};
    for (int bar = 0; bar * 4 * Beat < at && bar < int(std::size(bass)); ++bar)
        notes.append(MidiNote{bass[bar], bar * 4 * Beat, 4 * Beat - 60, 70});
    return MakeMidiFile(notes, 10, Beat, 600000);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool relativePictures = argc == 3 && argv[1] == std::string_view("--relative-pictures");
    if (argc != 2 && !relativePictures) {
        std::fprintf(stderr, "usage: leafwork_seed_demo [--relative-pictures] PROGRAM_FOLDER\n");
        return 2;
    }
    const Library library(QString::fromLocal8Bit(argv[argc - 1]));
    QString error;
    if (!library.EnsureFolders(&error)) {
        std::fprintf(stderr, "leafwork_seed_demo: %s\n", qPrintable(error));
        return 1;
    }
    const QDir root(library.rootFolder());
    root.mkpath(QStringLiteral("Pictures"));

    const QList<QImage> pages = DemoPages();
    QStringList pictures;
    for (int i = 0; i < pages.size(); ++i) {
        const QString relative = QStringLiteral("Pictures/demo%1.png").arg(i + 1);
        const QString path = root.filePath(relative);
        SeedPicture(path, pages[i]);
        pictures.append(relativePictures ? relative : path);
    }
    SeedPicture(library.logoFolder() + QStringLiteral("/leafwork.png"), DemoLogo());
    SeedFile(library.midiFolder() + QStringLiteral("/MIDI001.mid"), DemoTune());

    const Book book = DemoBook(pictures);
    SeedFile(library.BookFilePath(book.BookName), BookToBytes(book));
    return 0;
}
