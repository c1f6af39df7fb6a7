#pragma once

#include "model/book.h"
#include "rom/picture.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace lw {

// Converts one picture file; called from several threads at once, so it must keep no state.
using PictureConverter = std::function<PictureRaster(const QString &path)>;

// Converts every distinct path once, spreading the files over the machine's cores.
// Decoding dominates a build, and the pictures are independent of each other.
QHash<QString, PictureRaster> ConvertPictures(const QStringList &paths,
                                              const PictureConverter &convert);

// A file of the Logo folder with its conversion.
struct LogoPicture
{
    QString name; // file name inside the Logo folder
    PictureRaster raster;
};

// Every picture a build of the book needs, each converted once.
struct BookPictures
{
    QList<LogoPicture> logos;               // in folder order
    QHash<QString, PictureRaster> byPath;   // page pictures (and logos) by exact path
};
BookPictures ConvertBookPictures(const Book &book, const QStringList &logoPaths,
                                 const PictureConverter &convert);

} // namespace lw
