/*
 * Holds the helpers the commands share: writing to standard output and error, taking the book
 * argument, and getting the library and one book ready. OpenBookArgument chains TakeBookName,
 * PrepareLibrary and ReadExistingBook and stops at the first failure. Each helper prints its own
 * message, so callers only need to pass on the status.
 */
#include "app/commands.h"
#include "model/book.h"
#include "model/bookfile.h"
#include "model/libraryseed.h"
#include "platform/files.h"

#include <QFileInfo>

#include <cstdio>

namespace lw {

void PrintOut(const QByteArray &utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    // Flushed at once, so the text is out before any later message or exit.
    std::fflush(stdout);
}

void PrintError(const QString &message)
{
    const QByteArray line = OutputLine(QStringLiteral("leafwork: ") + message);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

QByteArray OutputLine(QString text)
{
    // Replaces control characters one UTF-16 unit at a time. For example, "a\nb" prints as "a?b",
    // followed by the single newline added below.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text.toUtf8() + '\n';
}

int TakeBookName(const CommandContext &context, const char *command, QString *name)
{
    if (context.arguments.size() != 1) {
        PrintError(QStringLiteral("%1 takes one book name (see leafwork --help)")
                       .arg(QLatin1StringView(command)));
        return ExitUsage;
    }
    QString why;
    if (!Library::IsPlainBookName(context.arguments.front(), &why)) {
        PrintError(why);
        return ExitUsage;
    }
    *name = context.arguments.front();
    return ExitOk;
}

bool OpenLibrary(const LibraryLocation &location)
{
    QString error;
    QStringList seedProblems;
    const bool ok = OpenLibraryLocation(location, &error, &seedProblems);
    for (const QString &problem : seedProblems)
        PrintError(QStringLiteral("the demo is not all there: %1").arg(problem));
    if (!ok)
        PrintError(error);
    return ok;
}

bool PrepareLibrary(const Library &library)
{
    QString error;
    if (library.EnsureFolders(&error))
        return true;
    PrintError(error);
    return false;
}

bool ReadExistingBook(const Library &library, const QString &name, Book *book)
{
    // Unlike the editor, which creates a missing book file empty, the commands only read.
    const QString path = library.BookFilePath(name);
    // The book must be an existing regular file; a folder with that name counts as missing.
    if (!QFileInfo(path).isFile()) {
        PrintError(QStringLiteral("there is no book \"%1\" (no file %2)").arg(name, path));
        return false;
    }
    QString error;
    const QByteArray bytes = ReadWholeFile(path, &error);
    // Failure is judged by the error text alone, so an empty file still goes on to BookFromBytes.
    if (!error.isEmpty()) {
        PrintError(error);
        return false;
    }
    book->BookName = name;
    BookFromBytes(*book, bytes);
    return true;
}

int OpenBookArgument(const CommandContext &context, const char *command, Book *book)
{
    QString name;
    if (const int status = TakeBookName(context, command, &name); status != ExitOk)
        return status;
    if (!PrepareLibrary(context.library) || !ReadExistingBook(context.library, name, book))
        return ExitFailure;
    return ExitOk;
}

} // namespace lw
