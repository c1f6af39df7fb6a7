#pragma once

#include "model/book.h"
#include "model/romchanges.h"
#include "rom/picture.h"
#include "rom/musicdata.h"
#include "rom/picturebatch.h"
#include "rom/romproblems.h"
#include "rom/romsources.h"

#include <QByteArray>
#include <QString>

namespace lw {

class Library;

// An assembled image, or why there is none.
struct RomBuild
{
    bool ok = false;
    QString reason; // every error, one a line
    QByteArray image;
    RomChanges changes;
    QList<RomProblem> problems; // every error, warning and note of the book, in list order
};

// Lays out the cartridge image of the book: engine image, glyph table, logos, page table with
// every item, then the raster area with each distinct picture path converted once.
// Refuses (ok false, reason set) a book the handheld could not show, naming every error.
// Otherwise `changes` gives every page's RomOffset and the item texts the text field could not
// hold, as the image has them, and `problems` the warnings and notes.
RomBuild AssembleRom(const Book &book, const RomSources &sources,
                     const PictureConverter &convert = ConvertPictureForRom);

// The image MakeRom would write for the book, built in memory only, from the library's resources
// and Logo folder; nothing is written.
RomBuild AssembleBookRom(const Book &book, const Library &library,
                         const PictureConverter &convert = ConvertPictureForRom);

struct MakeRomResult
{
    enum class Status {
        NoBook, // no book is open: nothing done, nothing to say
        Made,
        NotMade,
    };
    Status status = Status::NoBook;
    QString reason;    // why not made: every error, one a line
    QString imagePath; // where the image went (or would have gone)
    RomChanges changes; // of the book, when made
    // What the book's problem list says: when not made, every error (and the warnings); when
    // made, the warnings and notes of the image.
    QList<RomProblem> problems;
};

// What a build adds to the book's image. music: the renderer of the book's tunes when the
// image is to carry them ("Music on the handheld"); none builds the image as it always was.
struct RomOptions
{
    TuneRenderer *music = nullptr;
};

// Builds the open book into Book/<BookName>.GBA of the library. The file is replaced whole or
// not at all: a failed build leaves a former image as it was.
MakeRomResult MakeRom(const Book &book, const Library &library,
                      const PictureConverter &convert = ConvertPictureForRom,
                      const RomOptions &options = {});

} // namespace lw
