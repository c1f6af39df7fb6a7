#pragma once

#include "model/book.h"
#include "rom/picturebatch.h"

#include <QList>
#include <QString>

#include <optional>

namespace lw {

// Something in a book that stops the build, or that the handheld will show otherwise than the
// author may expect (a warning). Pages and items are named from 1, as the lists show them.
struct RomProblem
{
    bool stopsBuild = true;
    QString text;

    bool operator==(const RomProblem &) const = default;
};

// The handheld shows books of 1 to 1024 pages; cheap to know before any picture is decoded.
std::optional<RomProblem> FindPageCountProblem(const Book &book);

// Everything the cartridge image of the book would get wrong: the limits the handheld relies on
// without checking them, values the fields cannot take, pictures that show black, links that
// cannot be followed and texts that will be shortened. In image order: logos, then pages.
// `resourceBytes` is the length of the engine image and the glyph table together.
QList<RomProblem> FindRomProblems(const Book &book, const BookPictures &pictures,
                                  qsizetype resourceBytes);

// The logos that go into the image: the converted pictures, in folder order. Files that are not
// pictures are skipped.
bool IsLogoPicture(const LogoPicture &logo);

} // namespace lw
