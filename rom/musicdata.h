#pragma once
// The music of a cartridge image built with "Music on the handheld": each distinct tune the book
// uses, rendered once, and the area behind the raster area that tells the engine which page
// plays which. An image built without it has none of this.

#include "model/book.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace lw {

class Library;

// A tune rendered for the handheld: mono signed 8-bit samples at music::SampleRate, a whole
// number of frames. No samples: the tune is silent (a missing or unplayable file).
struct RenderedTune
{
    bool ok = false; // false: rendering itself failed, and the build with it
    QString reason;
    QByteArray samples;
};

// Renders MIDI files for the handheld. The media library provides the real one.
class TuneRenderer
{
public:
    virtual ~TuneRenderer() = default;
    virtual RenderedTune Render(const QString &midiPath) = 0;
};

// The file a page's music number plays, the same the preview plays; empty for no music (255).
QString TuneFilePath(const QString &midiFolder, int32_t midiId);

// Which tune each page plays: an index into `files` (the distinct tune files, in the order the
// pages first use them), or music::NoTune.
struct BookTunes
{
    QList<uint16_t> pageTunes;
    QStringList files;
};
BookTunes CollectTunes(const Book &book, const QString &midiFolder);

// The music area for the pages' tune numbers (indices into `tunes`, or NoTune) and the tunes'
// samples, each a non-empty whole number of frames.
QByteArray MusicArea(const QList<uint16_t> &pageTunes, const QList<QByteArray> &tunes);

// Puts the area behind an assembled image, where the engine looks for it: at the image's end
// rounded up to 4 bytes. False, with the image unchanged and *reason set, when the image would
// then not fit the cartridge window.
bool AppendMusicArea(QByteArray &image, const QByteArray &area, QString *reason);

// All of it for a book: collects the tunes, renders each distinct file once (a silent one
// leaves its pages silent) and appends the area. False, with the image unchanged and *reason
// set, when a tune cannot be rendered or the image would grow too large.
bool AddBookMusic(QByteArray &image, const Book &book, const Library &library,
                  TuneRenderer &renderer, QString *reason);

} // namespace lw
