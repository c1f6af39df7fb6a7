// Page tunes at build time: rendering a minute of music, and building a book of 20 pages with
// 20 distinct tunes with a cold and a warm tune cache, beside the same book built without music.
// Wall time on this machine; each benchmark runs a few times.
#include "engine/common/musiclayout.h"
#include "media/midifile.h"
#include "media/soundfont.h"
#include "media/tunecache.h"
#include "media/tunerender.h"
#include "model/book.h"
#include "model/library.h"
#include "rom/makerom.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Tunes = 20;
constexpr int TuneSeconds = 30;

// Half a second a note, a melody with a bass under it, different for every seed.
QByteArray Music(int seconds, int seed)
{
    QList<lw::MidiNote> notes;
    for (int i = 0; i < seconds * 2; ++i) {
        notes.append(lw::MidiNote{60 + (i * 7 + seed * 3 + i * i) % 17, i * 480, 420, 100});
        if (i % 2 == 0)
            notes.append(lw::MidiNote{36 + (i + seed) % 12, i * 480, 900, 90});
    }
    return lw::MakeMidiFile(notes, seed % 80, 480, 500000);
}

// A library with 20 tunes of 30 seconds and a book of 20 pages, each page its own tune.
struct MusicLibrary
{
    MusicLibrary()
    {
        library.EnsureFolders();
        book.BookName = "bench";
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.fill(qRgb(30, 90, 150));
        const QString path = dir.filePath("page.png");
        picture.save(path);
        for (int t = 0; t < Tunes; ++t) {
            QFile file(library.midiFolder() + QStringLiteral("/MIDI%1.mid").arg(t + 1, 3, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(Music(TuneSeconds, t));
            book.AddPage(path);
            book.SetMidiId(t, t + 1);
        }
    }

    QTemporaryDir dir;
    lw::Library library{dir.path()};
    lw::Book book;
};

MusicLibrary &Fixture()
{
    static MusicLibrary fixture;
    return fixture;
}

void RenderOneMinute(benchmark::State &state)
{
    lw::TuneSynth synth(lw::FindSoundFont());
    if (!synth.ok()) {
        state.SkipWithError("no SoundFont");
        return;
    }
    const QByteArray midi = Music(60, 1);
    qsizetype samples = 0;
    for (auto _ : state)
        samples = synth.Render(midi, {}).size();
    state.counters["rendered_seconds"] = double(samples) / lw::music::SampleRate;
}

// mode 0: no music; 1: music, cold cache (the SoundFont loaded too); 2: music, warm cache.
void BuildBook(benchmark::State &state)
{
    MusicLibrary &f = Fixture();
    const int mode = int(state.range(0));
    qint64 imageBytes = 0;
    int rendered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (mode == 1)
            QDir(lw::CachedTuneRenderer::Folder(f.library)).removeRecursively();
        if (mode == 2) {
            lw::CachedTuneRenderer warmUp(f.library);
            lw::RomOptions options{&warmUp};
            lw::Book book = f.book;
            lw::MakeRom(book, f.library, lw::ConvertPictureForRom, options);
        }
        lw::Book book = f.book;
        state.ResumeTiming();

        lw::CachedTuneRenderer renderer(f.library);
        lw::RomOptions options;
        if (mode != 0)
            options.music = &renderer;
        const lw::MakeRomResult result = lw::MakeRom(book, f.library, lw::ConvertPictureForRom, options);
        if (result.status != lw::MakeRomResult::Status::Made) {
            state.SkipWithError(result.reason.toStdString().c_str());
            return;
        }
        rendered = renderer.rendered();
        imageBytes = QFileInfo(result.imagePath).size();
    }
    state.counters["tunes_rendered"] = rendered;
    state.counters["image_bytes"] = double(imageBytes);
}

BENCHMARK(RenderOneMinute)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildBook)->Arg(0)->Arg(1)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
