#include "app/commands.h"
#include "media/tunecache.h"
#include "model/book.h"
#include "rom/makerom.h"

#include <QDir>

#include <cstdio>
#include <optional>

namespace lw {

// leafwork make-rom BOOK: builds Page/BOOK into the cartridge image Book/BOOK.GBA and prints
// the image's path. Every error and warning of the book goes to standard error, one a line, as
// `check` words it. A build that fails leaves a former image as it was. With --music the page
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
    QByteArray problems;
    for (const RomProblem &problem : result.problems) {
        if (problem.severity != RomProblem::Severity::Note)
            problems += OutputLine(ProblemLine(problem));
    }
    std::fwrite(problems.constData(), 1, size_t(problems.size()), stderr);
    if (result.status != MakeRomResult::Status::Made) {
        PrintError(QStringLiteral("%1 not made").arg(QDir::toNativeSeparators(result.imagePath)));
        return ExitFailure;
    }
    PrintOut(OutputLine(QDir::toNativeSeparators(result.imagePath)));
    return ExitOk;
}

} // namespace lw
