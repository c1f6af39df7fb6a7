#include "app/commands.h"
#include "model/book.h"
#include "rom/makerom.h"

#include <QDir>

namespace lw {

// leafwork make-rom BOOK: builds Page/BOOK into the cartridge image Book/BOOK.GBA and prints
// the image's path. A build that fails leaves a former image as it was.
int RunMakeRom(const CommandContext &context)
{
    QString name;
    if (const int status = TakeBookName(context, "make-rom", &name); status != ExitOk)
        return status;
    if (!PrepareLibrary(context.library))
        return ExitFailure;
    Book book;
    if (!ReadExistingBook(context.library, name, &book))
        return ExitFailure;

    const MakeRomResult result = MakeRom(book, context.library);
    if (result.status != MakeRomResult::Status::Made) {
        PrintError(QStringLiteral("%1 not made: %2")
                       .arg(QDir::toNativeSeparators(result.imagePath), result.reason));
        return ExitFailure;
    }
    PrintOut(QDir::toNativeSeparators(result.imagePath).toUtf8() + '\n');
    return ExitOk;
}

} // namespace lw
