#include "app/commands.h"
#include "model/book.h"
#include "rom/checkbook.h"

namespace lw {

// leafwork check BOOK: every problem a build of Page/BOOK would meet, one a line, those that
// stop the build as "error: ...", those the handheld shows otherwise than the editor as
// "warning: ..." and the rest as "note: ...". Exit status 1 when any stops the build.
int RunCheck(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "check", &book); status != ExitOk)
        return status;

    const QList<RomProblem> problems = CheckBook(book, context.library);
    QByteArray out;
    for (const RomProblem &problem : problems)
        out += OutputLine(ProblemLine(problem));
    PrintOut(out);
    return HasErrors(problems) ? ExitFailure : ExitOk;
}

} // namespace lw
