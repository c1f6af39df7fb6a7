/*
 * Prepares a per-user library. OpenLibraryLocation creates the folder, seeds it from the installed
 * demo on first start through SeedLibrary, and then has Library::EnsureFolders create the four
 * folders. SeedLibrary walks the seed's files in sorted relative-path order and writes each one
 * only where nothing exists yet. It collects failures instead of stopping at the first one. Book
 * files of the Page folder pass through PlacedBook, which makes their relative picture paths
 * absolute.
 */
#include "model/libraryseed.h"

#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace lw {

namespace {

// The seed book with its relative picture paths made absolute under the library.
QByteArray PlacedBook(const QByteArray &seedBytes, const Library &library)
{
    Book book;
    // The seed bytes are read into a Book and encoded again by BookToBytes, so the result is the
    // re-encoded book rather than a byte copy.
    BookFromBytes(book, seedBytes);
    const QDir root(library.rootFolder());
    for (PageEntry &page : book.Pages) {
        // Empty and absolute paths stay as they are; with the root /lib, "Logo/a.png" becomes
        // /lib/Logo/a.png.
        if (!page.ImagePath.isEmpty() && QDir::isRelativePath(page.ImagePath))
            page.ImagePath = QDir::cleanPath(root.absoluteFilePath(page.ImagePath));
    }
    return BookToBytes(book);
}

} // namespace

SeedResult SeedLibrary(const QString &seedFolder, const Library &library)
{
    SeedResult result;
    const QDir seed(seedFolder);
    const QDir root(library.rootFolder());
    const QString pageFolder = QStringLiteral("Page");
    // Hidden files are included and subfolders are walked; QDir::Files leaves out the folder
    // entries themselves.
    QDirIterator files(seedFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList relativePaths;
    while (files.hasNext())
        relativePaths.append(seed.relativeFilePath(files.next()));
    relativePaths.sort(); // the same order on every file system
    for (const QString &relative : relativePaths) {
        const QString target = root.filePath(relative);
        // A symlink whose target is missing fails exists() but is caught by isSymLink, so it is
        // never written through.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QString error;
        const std::optional<QByteArray> bytes = ReadFileBytes(seed.filePath(relative), &error);
        if (!bytes) {
            result.problems.append(error);
            continue;
        }
        // Creates the file's folder under the library root; for a file at the seed's top level the
        // path is ".", which already exists.
        if (!root.mkpath(QFileInfo(relative).path())) {
            result.problems.append(
                QStringLiteral("cannot create the folder %1").arg(QFileInfo(target).path()));
            continue;
        }
        // Only files directly inside Page count as books; a file in a subfolder of Page is copied
        // byte for byte.
        const bool isBook = QFileInfo(relative).path() == pageFolder;
        if (WriteNewFileAtomically(target, isBook ? PlacedBook(*bytes, library) : *bytes, &error))
            result.written.append(target);
        else
            result.problems.append(error);
    }
    return result;
}

bool OpenLibraryLocation(const LibraryLocation &location, QString *error,
                         QStringList *seedProblems)
{
    // Libraries given on the command line or kept in the program folder are not touched here.
    if (location.origin != LibraryOrigin::UserFolder)
        return true;
    const Library library(location.folder);
    // This is measured before any folder is created. Seeding therefore happens only while no Page
    // folder exists, and EnsureFolders creates one afterwards.
    const bool firstStart = !QFileInfo(library.pageFolder()).isDir();
    if (!QDir().mkpath(location.folder)) {
        if (error)
            *error = QStringLiteral("cannot create the library folder %1").arg(location.folder);
        return false;
    }
    if (firstStart && !location.seedFolder.isEmpty()) {
        const SeedResult seeded = SeedLibrary(location.seedFolder, library);
        if (seedProblems)
            *seedProblems = seeded.problems;
    }
    // Seed problems never make the result false; the result comes from EnsureFolders alone.
    return library.EnsureFolders(error);
}

} // namespace lw
