#pragma once

#include <QString>
#include <QStringList>

namespace lw {

struct Book;
class Library;

// What collecting a book's pictures did on disk and where each page should now point.
struct CollectedPictures
{
    QString folder;            // <library>/Pictures/<BookName>
    QStringList picturePaths;  // per page: the copy, or the path as it was when not collected
    QStringList copied;        // the files written, each once
    QStringList problems;      // each page whose picture could not be collected, and why

    // The pages whose path changes, 0-based: what the caller applies with SetPagePicture.
    QList<int> changedPages(const Book &book) const;
};

// Copies every picture the book uses into <library>/Pictures/<BookName>/ so that the book
// travels with its library. A copy keeps the picture's file name; a name already taken by other
// bytes gets "-2", "-3", ... before its suffix; bytes already in the folder, or used by several
// pages, are copied once and shared. Each copy is written whole under a temporary name first and
// never replaces a file. A picture already in the folder stays; one missing from its place but
// found under its name in the folder (the library was moved after an earlier collection) is
// pointed at again. A missing picture is reported and its page keeps its path.
// The book itself is not changed: the caller applies picturePaths.
CollectedPictures CollectPictures(const Book &book, const Library &library);

} // namespace lw
