#pragma once

#include "model/librarylocation.h"

#include <QString>
#include <QStringList>

namespace lw {

class Library;

// Makes a per-user library ready before its first use: creates the folder and its four folders
// and, the first time (while it has no Page folder yet), copies the installed demo library into
// it. The other origins are left to the commands and the editor, as before. False, with *error
// set, when the folders cannot be made. A demo file that cannot be copied is skipped and named
// in *seedProblems; the library is usable all the same.
bool OpenLibraryLocation(const LibraryLocation &location, QString *error = nullptr,
                         QStringList *seedProblems = nullptr);

// Copies every file of the seed library into the library, each to the same place under it,
// never over a file that is already there. A book file in the seed's Page folder keeps its
// pictures by paths relative to the library, which the copy turns into absolute ones under the
// library. The files written, and the files that could not be, with why.
struct SeedResult
{
    QStringList written;
    QStringList problems;
};
SeedResult SeedLibrary(const QString &seedFolder, const Library &library);

} // namespace lw
