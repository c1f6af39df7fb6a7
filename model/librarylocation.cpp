/*
 * Decides which folder serves as the library. Here gathers the facts from the running program and
 * its environment, ChooseLibrary applies the rule to them without touching the system, and
 * FindLibrary chains the two. LocateLibrary recovers the origin of a folder already in use by
 * comparing it with FindLibrary's answer. LibraryInUseText turns a location into the line shown to
 * the author. Each folder returned is passed through QDir::cleanPath, so equal folders compare
 * equal as text.
 */
#include "model/librarylocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef LEAFWORK_DATA_FROM_BIN
// The data folder's path relative to the program folder, used when the build does not define it.
#define LEAFWORK_DATA_FROM_BIN "../share/leafwork"
#endif

namespace lw {

LibraryFacts LibraryFacts::Here(const QString &given)
{
    LibraryFacts facts;
    facts.given = given;
    facts.programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo program(facts.programFolder);
    facts.programFolderWritable = program.isDir() && program.isWritable();
    facts.installedDataFolder = InstalledDataFolder(facts.programFolder);
    facts.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    facts.home = QDir::homePath();
    return facts;
}

QString InstalledDataFolder(const QString &programFolder)
{
    // The installed demo library marks an installed program: a build tree has none beside it.
    const QString folder = QDir::cleanPath(programFolder + QStringLiteral("/")
                                           + QStringLiteral(LEAFWORK_DATA_FROM_BIN));
    // Example: the program folder /usr/bin gives /usr/share/leafwork once cleanPath resolves the
    // "..". Without a Page folder there, the result is empty and the program counts as not
    // installed.
    return QFileInfo(folder + QStringLiteral("/Page")).isDir() ? folder : QString();
}

LibraryLocation ChooseLibrary(const LibraryFacts &facts)
{
    // A given folder always wins; a relative one is made absolute against the current working
    // directory.
    if (!facts.given.isEmpty())
        return {QDir::cleanPath(QDir(facts.given).absolutePath()), LibraryOrigin::Given, QString()};
    // The program folder is chosen only when no installed data sits beside it and the folder can
    // be written.
    if (facts.installedDataFolder.isEmpty() && facts.programFolderWritable)
        return {QDir::cleanPath(facts.programFolder), LibraryOrigin::ProgramFolder, QString()};
    // Example: with XDG_DATA_HOME unset or set to "data", and home /home/a, the result is
    // /home/a/.local/share/leafwork.
    const QString dataHome = QDir::isAbsolutePath(facts.xdgDataHome)
                                 ? facts.xdgDataHome
                                 : facts.home + QStringLiteral("/.local/share");
    // The per-user choice carries the installed data folder as its seed, which is empty for a
    // build tree whose program folder cannot be written.
    return {QDir::cleanPath(dataHome + QStringLiteral("/leafwork")), LibraryOrigin::UserFolder,
            facts.installedDataFolder};
}

LibraryLocation FindLibrary(const QString &given)
{
    return ChooseLibrary(LibraryFacts::Here(given));
}

LibraryLocation LocateLibrary(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Compares the folder with the choice made without a given folder, so a match keeps that
    // choice's origin and seed folder.
    const LibraryLocation usual = FindLibrary();
    if (usual.folder == absolute)
        return usual;
    return {absolute, LibraryOrigin::Given, QString()};
}

QString LibraryInUseText(const LibraryLocation &location)
{
    const QString folder = QDir::toNativeSeparators(location.folder);
    switch (location.origin) {
    case LibraryOrigin::Given:
        return QStringLiteral("书库：%1（命令行 --library 指定）").arg(folder);
    case LibraryOrigin::ProgramFolder:
        return QStringLiteral("书库：%1（程序文件夹）").arg(folder);
    case LibraryOrigin::UserFolder:
        return QStringLiteral("书库：%1（用户文件夹）").arg(folder);
    }
    // Reached only for an origin value outside the three enumerators; it gives the bare folder.
    return folder;
}

} // namespace lw
