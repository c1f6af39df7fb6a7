#pragma once

#include <QString>

namespace lw {

// Where the library lives, and why there.
enum class LibraryOrigin {
    Given,         // --library DIR
    ProgramFolder, // the executable's folder: a build tree, or a copy of the program kept as a whole
    UserFolder,    // $XDG_DATA_HOME/leafwork, by default ~/.local/share/leafwork
};

struct LibraryLocation
{
    QString folder;
    LibraryOrigin origin = LibraryOrigin::ProgramFolder;
    // The installed demo library that a new per-user library is seeded from; empty when the
    // program is not installed.
    QString seedFolder;

    bool operator==(const LibraryLocation &) const = default;
};

// What the choice depends on: read from the running program and its environment by Here, or
// written out by a test.
struct LibraryFacts
{
    QString given;         // --library DIR; empty when not given
    QString programFolder; // the executable's folder
    bool programFolderWritable = false;
    // <prefix>/share/leafwork beside an installed <prefix>/bin/leafwork; empty in a build tree.
    QString installedDataFolder;
    QString xdgDataHome; // $XDG_DATA_HOME as set; may be empty
    QString home;        // $HOME

    // Needs a Q(Core)Application for the executable's folder.
    static LibraryFacts Here(const QString &given);
};

// --library DIR when given; otherwise the program folder when it can be written and is not an
// installed one (an installed program folder is shared by every user and, for root, writable);
// otherwise the per-user folder. An $XDG_DATA_HOME that is not an absolute path is ignored, as
// the XDG base directories ask.
LibraryLocation ChooseLibrary(const LibraryFacts &facts);

// The same for the running program.
LibraryLocation FindLibrary(const QString &given = QString());

// The location of a library already in use, for a window that holds only its folder: the one
// FindLibrary gives when the folder is that one, else a given folder. Needs a Q(Core)Application.
LibraryLocation LocateLibrary(const QString &folder);

// <prefix>/share/leafwork when the program folder is <prefix>/bin of an installed Leafwork, else
// empty.
QString InstalledDataFolder(const QString &programFolder);

// One line for the author saying which library is in use and why, in Chinese like the editor's
// messages; the editor shows it as a tooltip and in the About box.
QString LibraryInUseText(const LibraryLocation &location);

} // namespace lw
