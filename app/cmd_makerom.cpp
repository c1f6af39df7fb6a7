#include "app/commands.h"
#include "media/tunecache.h"
#include "model/book.h"
#include "rom/makerom.h"

#include <QDir>

#include <optional>

namespace lw {

// leafwork make-rom BOOK: builds Page/BOOK into the cartridge image Book/BOOK.GBA and prints
// the image's path. A build that fails leaves a former image as it was. With --music the page
// tunes go into the image, rendered or taken from the library's tune cache.
int RunMakeRom(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "make-rom", &book); status != ExitOk)
        return status;

    std::optional<CachedTuneRenderer> tunes;
    RomOptions options;
    if (context.music)
        options.music = &tunes.emplace(context.library);
    const MakeRomResult result = MakeRom(book, context.library, ConvertPictureForRom, options);
    if (result.status != MakeRomResult::Status::Made) {
        PrintError(QStringLiteral("%1 not made: %2")
                       .arg(QDir::toNativeSeparators(result.imagePath), result.reason));
        return ExitFailure;
    }
    PrintOut(OutputLine(QDir::toNativeSeparators(result.imagePath)));
    return ExitOk;
}

} // namespace lw
