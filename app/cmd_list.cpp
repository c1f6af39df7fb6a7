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
    for (QString name : names) {
        // One name a line: a line break or other control character in a file name would split
        // it or garble the terminal, so it shows as "?" (such a name is no BOOK argument anyway).
        for (QChar &c : name) {
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        }
        out += name.toUtf8() + '\n';
    }
    PrintOut(out);
    return ExitOk;
}

} // namespace lw
