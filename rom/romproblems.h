#pragma once

#include "model/book.h"
#include "rom/picturebatch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lw {

// Something in a book that stops the build (an error), that the handheld will show otherwise
// than the author sees in the editor (a warning), or that the author may like to know (a note).
// Pages and items are named from 1, as the lists show them.
struct RomProblem
{
    enum class Severity { Error, Warning, Note };

    Severity severity = Severity::Error;
    QString text;

    bool stopsBuild() const { return severity == Severity::Error; }
    bool operator==(const RomProblem &) const = default;
};

// "error: ...", "warning: ..." or "note: ...": how every report of the problems shows one.
QString ProblemLine(const RomProblem &problem);
// The lines of the problems of one severity, in list order.
QStringList ProblemLines(const QList<RomProblem> &problems, RomProblem::Severity severity);
bool HasErrors(const QList<RomProblem> &problems);

// The handheld shows books of 1 to 1024 pages; cheap to know before any picture is decoded.
std::optional<RomProblem> FindPageCountProblem(const Book &book);

// Everything the cartridge image of the book would get wrong: the limits the handheld relies on
// without checking them, values the fields cannot take, pictures that show black, links that
// cannot be followed, texts that will be shortened or drawn black or not at all, and pages no
// link leads to. In image order: logos, then pages, then the notes on the whole book.
// `resourceBytes` is the length of the engine image and the glyph table together.
QList<RomProblem> FindRomProblems(const Book &book, const BookPictures &pictures,
                                  qsizetype resourceBytes);

// The logos that go into the image: the converted pictures, in folder order. Files that are not
// pictures are skipped.
bool IsLogoPicture(const LogoPicture &logo);

} // namespace lw
