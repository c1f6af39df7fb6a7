#pragma once

#include "model/book.h"
#include "rom/picturebatch.h"

namespace lw {

// The length of the cartridge image a build of the book writes: the resources, the logo count
// and the logos shown, the page count and every page entry with its items, then the raster area
// with each distinct picture path once (a picture that does not convert is the empty record).
// The build checks it against the cartridge window and sizes its buffer by it.
qint64 CartridgeImageBytes(const Book &book, const BookPictures &pictures,
                           qsizetype resourceBytes);

} // namespace lw
