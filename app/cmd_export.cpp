#include "app/bookjson.h"
#include "app/commands.h"

namespace lw {

// leafwork export BOOK: reads Page/BOOK as the editor does and prints the model as JSON.
int RunExport(const CommandContext &context)
{
    Book book;
    if (const int status = OpenBookArgument(context, "export", &book); status != ExitOk)
        return status;
    PrintOut(BookToJsonText(book));
    return ExitOk;
}

} // namespace lw
