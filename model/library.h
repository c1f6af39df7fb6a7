#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lw {

struct Book;

// The book library: the program folder with its four folders
//   Page  one book file per book, named after the book, no extension
//   Book  the cartridge images, <book name>.GBA
//   Logo  the logo pictures placed in every cartridge image
//   MIDI  the music files MIDI<nnn>.mid of the preview
// Which folder is the library: model/librarylocation.h (FindLibrary).
class Library
{
public:
    // The executable's folder; needs a Q(Core)Application.
    Library();
    explicit Library(const QString &rootFolder);

    QString rootFolder() const { return mRoot; }
    QString pageFolder() const;
    QString bookFolder() const;
    QString logoFolder() const;
    QString midiFolder() const;

    // Creates whichever of the four folders is missing and deletes the temporaries of saves
    // that died in Page and Book. False, with *error set, when a folder cannot be created.
    bool EnsureFolders(QString *error = nullptr) const;

    // Page/<name>: the book file of a book.
    QString BookFilePath(const QString &bookName) const;
    // Book/<name>.GBA: the cartridge image of a book.
    QString CartridgeFilePath(const QString &bookName) const;

    // The names of the books, as the book list shows them: the ordinary files of the Page folder
    // (no folders, no hidden files), sorted by name without regard to letter case.
    // False, with *error set, when the Page folder cannot be listed.
    bool ListBooks(QStringList *names, QString *error = nullptr) const;
    // The files of the Logo folder, listed the same way: the order of the logos in a cartridge
    // image. False, with *error set, when the Logo folder cannot be listed.
    bool ListLogos(QStringList *names, QString *error = nullptr) const;

    // A book name is a file name inside the Page folder, never a path: it must not be empty,
    // start with "." (".", "..", hidden files) or hold "/", "\" or a control character.
    // False, with *why set, otherwise.
    static bool IsPlainBookName(const QString &name, QString *why = nullptr);

    static QString ProgramFolder();

private:
    QString mRoot;
};

// ---- The book library's operations, run by the book list window ----
// The window owns the prompts, the confirmation and the list on screen; these say what happens to
// the book files and to the open book, and why not when they refuse. The window lists the Page
// folder again (Library::ListBooks) after CreateBook and DeleteBook. None of them saves the book
// that was open: its unsaved changes are dropped.

// Makes the named book the open book: BookName becomes the name, the pages are dropped and the
// book file is read (a missing file is created empty). With no name the book is closed: no name,
// no pages. A name that is not a plain book name closes the book too, and gives false with *why.
bool SelectBook(Book &book, const Library &library, const std::optional<QString> &name,
                QString *why = nullptr);

struct CreateBookResult
{
    enum class Outcome {
        Unchanged, // a blank name: nothing happens, the open book stays open
        Refused,   // not a plain book name, or the book exists: nothing happens
        Created,   // an empty book file; no book is open afterwards
        Failed,    // the file could not be created; no book is open afterwards
    };
    Outcome outcome = Outcome::Unchanged;
    QString name;    // the name without the spaces around it
    QString message; // why refused or failed
};

// Creates an empty book under the typed name without the spaces around it, then closes the open
// book so that the author opens the new one from the list. An existing book is never emptied:
// its name is refused.
CreateBookResult CreateBook(Book &book, const Library &library, const QString &typedName);

// Deletes the open book's file and closes the book; its cartridge image stays. False, with
// nothing changed, when no book is open or its file cannot be deleted.
bool DeleteBook(Book &book, const Library &library, QString *error = nullptr);

// Deletes the file if there is one and creates it again with no bytes. A step that fails is
// skipped; the result says whether an empty file is there afterwards.
bool CreateEmptyFile(const QString &path);

} // namespace lw
