#include "app/bookjson.h"
#include "app/commands.h"

namespace lw {

// leafwork export BOOK: reads Page/BOOK as the editor does and prints the model as JSON.
int RunExport(const CommandContext &context)
{
    QString name;
    if (const int status = TakeBookName(context, "export", &name); status != ExitOk)
        return status;
    if (!PrepareLibrary(context.library))
        return ExitFailure;
    Book book;
    if (!ReadExistingBook(context.library, name, &book))
        return ExitFailure;
    PrintOut(BookToJsonText(book));
    return ExitOk;
}

} // namespace lw
