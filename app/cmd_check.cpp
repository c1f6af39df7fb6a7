#include "app/commands.h"
#include "model/book.h"
#include "rom/checkbook.h"

namespace lw {

// leafwork check BOOK: every problem a build of Page/BOOK would meet, one a line, those that
// stop the build as "error: ..." and those the handheld shows otherwise than expected as
// "warning: ...". Exit status 1 when any stops the build.
int RunCheck(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "check", &book); status != ExitOk)
        return status;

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
