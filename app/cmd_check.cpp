#include "app/commands.h"
#include "model/book.h"
#include "rom/checkbook.h"

namespace lw {

// leafwork check BOOK: every problem a build of Page/BOOK would meet, one a line, those that
// stop the build as "error: ..." and those the handheld shows otherwise than expected as
// "warning: ...". Exit status 1 when any stops the build.
int RunCheck(const CommandContext &context)
{
    QString name;
    if (const int status = TakeBookName(context, "check", &name); status != ExitOk)
        return status;
    if (!PrepareLibrary(context.library))
        return ExitFailure;
    Book book;
    if (!ReadExistingBook(context.library, name, &book))
        return ExitFailure;

    QByteArray out;
    bool stops = false;
    for (const RomProblem &problem : CheckBook(book, context.library)) {
        out += OutputLine((problem.stopsBuild ? QStringLiteral("error: ")
                                              : QStringLiteral("warning: "))
                          + problem.text);
        stops = stops || problem.stopsBuild;
    }
    PrintOut(out);
    return stops ? ExitFailure : ExitOk;
}

} // namespace lw
