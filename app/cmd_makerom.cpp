#include "app/commands.h"
#include "model/book.h"
#include "rom/makerom.h"

#include <QDir>

namespace lw {

// leafwork make-rom BOOK: builds Page/BOOK into the cartridge image Book/BOOK.GBA and prints
// the image's path. A build that fails leaves a former image as it was.
int RunMakeRom(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "make-rom", &book); status != ExitOk)
        return status;

    const MakeRomResult result = MakeRom(book, context.library);
    if (result.status != MakeRomResult::Status::Made) {
        PrintError(QStringLiteral("%1 not made: %2")
                       .arg(QDir::toNativeSeparators(result.imagePath), result.reason));
        return ExitFailure;
    }
    PrintOut(OutputLine(QDir::toNativeSeparators(result.imagePath)));
    return ExitOk;
}

} // namespace lw
