#pragma once

#include "model/book.h"
#include "rom/picturebatch.h"
#include "rom/romproblems.h"

#include <QList>

namespace lw {

class Library;

// Every problem a build of the book in the library would meet or leave on the handheld, not
// only the first: what stops the build (missing folders or resources included) and what shows
// otherwise than expected. Decodes every picture as the build does; changes nothing.
QList<RomProblem> CheckBook(const Book &book, const Library &library,
                            const PictureConverter &convert = ConvertPictureForRom);

} // namespace lw
