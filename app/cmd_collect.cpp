#include "app/commands.h"
#include "model/book.h"
#include "model/bookfile.h"
#include "model/collectpictures.h"

#include <QDir>

namespace lw {

// leafwork collect BOOK: copies the book's pictures into Pictures/BOOK/ of the library, points
// the pages at the copies and saves the book. Prints each file copied; a picture that cannot be
// collected is named on standard error, its page left as it was, and the status is 1.
int RunCollect(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "collect", &book); status != ExitOk)
        return status;

    const CollectedPictures collected = CollectPictures(book, context.library);
    const QList<int> changed = collected.changedPages(book);
    for (const int page : changed)
        book.SetPagePicture(page, collected.picturePaths[page]);
    QByteArray out;
    for (const QString &path : collected.copied)
        out += OutputLine(QDir::toNativeSeparators(path));
    PrintOut(out);
    for (const QString &problem : collected.problems)
        PrintError(problem);

    QString error;
    if (!changed.isEmpty() && !SaveBook(context.library, book, &error)) {
        PrintError(QStringLiteral("the pictures are copied, but the book still points at the "
                                  "old ones: %1")
                       .arg(error));
        return ExitFailure;
    }
    return collected.problems.isEmpty() ? ExitOk : ExitFailure;
}

} // namespace lw
