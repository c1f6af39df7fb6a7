/*
 * Lays out a book library under one absolute root, with Page holding book files, Book holding
 * cartridge images, and Logo and MIDI folders. Listings of these folders come back in a fixed
 * order. SelectBook, CreateBook and DeleteBook check a book name with IsPlainBookName before
 * building a path from it, so the name cannot lead outside the Page folder. After a creation or a
 * successful deletion the given Book is cleared and unnamed.
 */
#include "model/library.h"

#include "model/book.h"
#include "model/bookfile.h"
#include "platform/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace lw {

namespace {

// The subfolders EnsureFolders creates under the root; they match the folder getters below.
const char *const FolderNames[] = {"Page", "Book", "Logo", "MIDI"};

// Callers may pass null for any message they do not want.
void SetMessage(QString *to, const QString &message)
{
    if (to)
        *to = message;
}

// The platform's folder listing: ordinary files only (no folders, no hidden files, no devices
// or pipes), sorted by name without regard to letter case. Names that differ only in case
// (possible here, not on Windows) keep one fixed order, so that the logos of an image do not
// depend on how the folder happens to store them.
bool ListFiles(const QString &folder, QStringList *names, QString *error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        SetMessage(error, QStringLiteral("the folder %1 does not exist").arg(folder));
        return false;
    }
    names->clear();
    // NoSort, because the names are sorted below by their own rule.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
        if (entry.isFile()) // not a link to a device or a pipe
            names->append(entry.fileName());
    }
    // Case-insensitive order comes first, and the exact comparison only breaks ties: "b", "a", "A"
    // sort as "A", "a", "b".
    std::sort(names->begin(), names->end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return true;
}

} // namespace

Library::Library()
    : Library(ProgramFolder())
{}

// The root is stored as an absolute path, so later paths do not depend on the working directory.
Library::Library(const QString &rootFolder)
    : mRoot(QDir(rootFolder).absolutePath())
{}

QString Library::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString Library::pageFolder() const
{
    return mRoot + QStringLiteral("/Page");
}

QString Library::bookFolder() const
{
    return mRoot + QStringLiteral("/Book");
}

QString Library::logoFolder() const
{
    return mRoot + QStringLiteral("/Logo");
}

QString Library::midiFolder() const
{
    return mRoot + QStringLiteral("/MIDI");
}

bool Library::EnsureFolders(QString *error) const
{
    const QDir root(mRoot);
    for (const char *name : FolderNames) {
        const QString folder = root.filePath(QLatin1StringView(name));
        // An existing folder is left as it is; mkpath also creates a missing root.
        if (QFileInfo(folder).isDir())
            continue;
        if (!root.mkpath(QLatin1StringView(name))) {
            SetMessage(error, QStringLiteral("cannot create the folder %1").arg(folder));
            return false;
        }
    }
    // Saves that died left hidden temporaries: never listed, but taking space.
    RemoveStaleTemporaries(pageFolder());
    RemoveStaleTemporaries(bookFolder());
    return true;
}

QString Library::BookFilePath(const QString &bookName) const
{
    // Joins the name without checking it; the book functions below check the name first.
    return pageFolder() + QLatin1Char('/') + bookName;
}

QString Library::CartridgeFilePath(const QString &bookName) const
{
    // For example, the book "Tales" gives <root>/Book/Tales.GBA.
    return bookFolder() + QLatin1Char('/') + bookName + QStringLiteral(".GBA");
}

bool Library::ListBooks(QStringList *names, QString *error) const
{
    return ListFiles(pageFolder(), names, error);
}

bool Library::ListLogos(QStringList *names, QString *error) const
{
    return ListFiles(logoFolder(), names, error);
}

// Stops at the first rule a name breaks and writes that rule's reason to why when why is given.
bool Library::IsPlainBookName(const QString &name, QString *why)
{
    if (name.isEmpty()) {
        SetMessage(why, QStringLiteral("a book name must not be empty"));
        return false;
    }
    // These would name the Page folder itself or its parent.
    if (name == QLatin1StringView(".") || name == QLatin1StringView("..")) {
        SetMessage(why, QStringLiteral("\"%1\" is not a book name").arg(name));
        return false;
    }
    if (name.startsWith(QLatin1Char('.'))) {
        // The book list leaves hidden files out, so such a book could never be opened.
        SetMessage(why, QStringLiteral("a book name must not start with \".\": \"%1\"").arg(name));
        return false;
    }
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            SetMessage(why, QStringLiteral("a book name must not hold a path separator: \"%1\"")
                                .arg(name));
            return false;
        }
        // Control characters such as newline or tab are refused; spaces and all other characters
        // are allowed.
        if (c.category() == QChar::Other_Control) {
            SetMessage(why, QStringLiteral("a book name must not hold a control character"));
            return false;
        }
    }
    return true;
}

bool SelectBook(Book &book, const Library &library, const std::optional<QString> &name,
                QString *why)
{
    // The book is cleared first, so a refused or absent name leaves an empty, unnamed book, and an
    // absent name still counts as success.
    book.BookName.clear();
    book.Clear();
    if (!name)
        return true;
    if (!Library::IsPlainBookName(*name, why))
        return false;
    book.BookName = *name;
    // Returns true once the name is accepted; reading the file is left to LoadBook.
    LoadBook(library, book);
    return true;
}

CreateBookResult CreateBook(Book &book, const Library &library, const QString &typedName)
{
    CreateBookResult result;
    // Only ASCII spaces are trimmed from both ends, so "  Tales " gives "Tales".
    qsizetype first = 0, end = typedName.size();
    while (first < end && typedName.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && typedName.at(end - 1) == QLatin1Char(' '))
        --end;
    result.name = typedName.sliced(first, end - first);
    // An empty or all-space name returns before any check, with the default outcome and no
    // message.
    if (result.name.isEmpty())
        return result;

    // The outcome is Refused until a file is made, so each early return below carries a refusal.
    result.outcome = CreateBookResult::Outcome::Refused;
    if (!Library::IsPlainBookName(result.name, &result.message))
        return result;
    const QString path = library.BookFilePath(result.name);
    // Any existing entry at the path, whether a file or a folder, blocks the name.
    if (QFileInfo::exists(path)) {
        result.message = QStringLiteral("a book named \"%1\" already exists").arg(result.name);
        return result;
    }

    if (CreateEmptyFile(path)) {
        result.outcome = CreateBookResult::Outcome::Created;
    } else {
        result.outcome = CreateBookResult::Outcome::Failed;
        result.message = QStringLiteral("cannot create the book file %1").arg(path);
    }
    // The book is cleared whatever the file creation did; the new book is not opened.
    SelectBook(book, library, std::nullopt);
    return result;
}

bool DeleteBook(Book &book, const Library &library, QString *error)
{
    if (book.BookName.isEmpty()) {
        SetMessage(error, QStringLiteral("no book is open"));
        return false;
    }
    if (!Library::IsPlainBookName(book.BookName, error))
        return false; // never a file outside the Page folder
    const QString path = library.BookFilePath(book.BookName);
    QFile file(path);
    // On failure the book stays selected and named, so the caller still holds it.
    if (!file.remove()) {
        SetMessage(error, QStringLiteral("cannot delete %1: %2").arg(path, file.errorString()));
        return false;
    }
    SelectBook(book, library, std::nullopt);
    return true;
}

bool CreateEmptyFile(const QString &path)
{
    // Any old file at the path is removed first; NewOnly then makes open fail rather than reuse a
    // file that has reappeared.
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace lw
