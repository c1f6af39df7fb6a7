#pragma once

#include "model/library.h"
#include "model/librarylocation.h"

#include <QString>
#include <QStringList>

namespace lw {

struct Book;

// Exit statuses of the command line.
enum ExitStatus : int {
    ExitOk = 0,
    ExitFailure = 1, // the command ran and failed (unreadable input, unwritable file)
    ExitUsage = 2,   // the command line itself is wrong (unknown command, bad book name)
};

// What a command is given: the library (--library DIR, the program folder or the per-user one)
// and its own arguments, options already taken out.
struct CommandContext
{
    Library library;
    QStringList arguments;
    bool music = false; // --music: make-rom puts the page tunes into the image
};

// One function per command, each in its own file.
int RunList(const CommandContext &context);   // cmd_list.cpp
int RunExport(const CommandContext &context); // cmd_export.cpp
int RunImport(const CommandContext &context); // cmd_import.cpp
int RunMakeRom(const CommandContext &context); // cmd_makerom.cpp
int RunCheck(const CommandContext &context);   // cmd_check.cpp
int RunCollect(const CommandContext &context); // cmd_collect.cpp
int RunMap(const CommandContext &context);     // cmd_map.cpp; needs a QApplication
int RunRender(const CommandContext &context);  // cmd_render.cpp
// The editor, when no command is given (cmd_editor.cpp). An empty folder: the library is found
// as for the commands.
int RunEditor(int &argc, char **argv, const QString &libraryFolder);

// Shared by the commands (console.cpp).
void PrintOut(const QByteArray &utf8);
void PrintError(const QString &message); // "leafwork: <message>" on standard error
// The text as one line of output, UTF-8: a line break or other control character (in a file
// name, say) would split the line or garble the terminal, so each shows as "?".
QByteArray OutputLine(QString text);
// The one BOOK argument of a command: checks the count and the name. ExitOk, or the status to
// exit with after the message has been printed.
int TakeBookName(const CommandContext &context, const char *command, QString *name);
// Makes a per-user library ready (created, and seeded with the demo on its first start); prints
// what failed. False when the library cannot be used.
bool OpenLibrary(const LibraryLocation &location);
// Creates the library's four folders when missing; prints the failure.
bool PrepareLibrary(const Library &library);
// Reads the book Page/<name> as the editor would; a missing or unreadable file is printed as
// an error and gives false.
bool ReadExistingBook(const Library &library, const QString &name, Book *book);
// The opening of every command that reads one book: its BOOK argument, the library folders and
// the book itself. ExitOk, or the status to exit with after the message has been printed.
int OpenBookArgument(const CommandContext &context, const char *command, Book *book);

} // namespace lw
