/*
 * Implements the import command. It reads all of standard input as JSON, requires one object that
 * BookFromJson accepts, then creates the library folders and saves the book under the name given
 * on the command line. Each failure prints one message and returns before anything is written:
 * ExitUsage for a bad name, ExitFailure otherwise.
 */
#include "app/bookjson.h"
#include "app/commands.h"
#include "model/bookfile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

namespace lw {

// leafwork import BOOK: reads the JSON of export from standard input and saves it as Page/BOOK.
// Nothing is written unless the whole input is a valid book.
int RunImport(const CommandContext &context)
{
    QString name;
    if (const int status = TakeBookName(context, "import", &name); status != ExitOk)
        return status;

    QFile input;
    // QFile wraps the stdin handle that is already open, rather than opening a path.
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("cannot read standard input: %1").arg(input.errorString()));
        return ExitFailure;
    }
    const QByteArray json = input.readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        PrintError(QStringLiteral("standard input is not valid JSON: %1 at byte %2")
                       .arg(parseError.errorString())
                       .arg(parseError.offset));
        return ExitFailure;
    }
    if (!document.isObject()) {
        PrintError(QStringLiteral("standard input must hold one JSON object"));
        return ExitFailure;
    }
    Book book;
    // The name is set first because BookFromJson keeps the caller's name and ignores the one in
    // the JSON.
    book.BookName = name;
    QString error;
    if (!BookFromJson(document.object(), book, &error)) {
        PrintError(QStringLiteral("not a book: %1").arg(error));
        return ExitFailure;
    }

    if (!PrepareLibrary(context.library))
        return ExitFailure;
    if (!SaveBook(context.library, book, &error)) {
        PrintError(error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace lw
