#pragma once

#include <QString>
#include <QStringList>

namespace lw {

// The book library: the program folder with its four folders
//   Page  one book file per book, named after the book, no extension
//   Book  the cartridge images, <book name>.GBA
//   Logo  the logo pictures placed in every cartridge image
//   MIDI  the music files MIDI<nnn>.mid of the preview
// The program folder is the executable's folder unless another one is given (--library DIR).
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

    // Creates whichever of the four folders is missing. False, with *error set, when one
    // cannot be created.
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

} // namespace lw
