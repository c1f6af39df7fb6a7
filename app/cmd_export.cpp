#include "app/bookjson.h"
#include "app/commands.h"
#include "model/bookfile.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace lw {

// leafwork export BOOK: reads Page/BOOK as the editor does and prints the model as JSON.
int RunExport(const CommandContext &context)
{
    QString name;
    if (const int status = TakeBookName(context, "export", &name); status != ExitOk)
        return status;
    if (!PrepareLibrary(context.library))
        return ExitFailure;

    // Unlike the editor, which creates a missing book file empty, export only reads.
    const QString path = context.library.BookFilePath(name);
    if (!QFileInfo(path).isFile()) {
        PrintError(QStringLiteral("there is no book \"%1\" (no file %2)").arg(name, path));
        return ExitFailure;
    }
    QString error;
    const QByteArray bytes = ReadWholeFile(path, &error);
    if (!error.isEmpty()) {
        PrintError(error);
        return ExitFailure;
    }
    Book book;
    book.BookName = name;
    BookFromBytes(book, bytes);
    PrintOut(QJsonDocument(BookToJson(book)).toJson(QJsonDocument::Indented));
    return ExitOk;
}

} // namespace lw
