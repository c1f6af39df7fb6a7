#include "app/commands.h"

namespace lw {

// leafwork list: the book names, one per line, in the order of the book list.
int RunList(const CommandContext &context)
{
    if (!context.arguments.isEmpty()) {
        PrintError(QStringLiteral("list takes no arguments"));
        return ExitUsage;
    }
    if (!PrepareLibrary(context.library))
        return ExitFailure;
    QStringList names;
    QString error;
    if (!context.library.ListBooks(&names, &error)) {
        PrintError(error);
        return ExitFailure;
    }
    QByteArray out;
    for (const QString &name : names)
        out += OutputLine(name);
    PrintOut(out);
    return ExitOk;
}

} // namespace lw
