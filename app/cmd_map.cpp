#include "app/commands.h"
#include "linkmap/linkmapscene.h"
#include "model/book.h"

namespace lw {

// leafwork map BOOK FILE.svg|FILE.png: the link map of Page/BOOK, as the editor's map window
// draws it, written to FILE; the suffix chooses the format.
int RunMap(const CommandContext &context)
{
    if (context.arguments.size() != 2) {
        PrintError(QStringLiteral("map takes a book name and a file (see leafwork --help)"));
        return ExitUsage;
    }
    const QString &name = context.arguments[0];
    const QString &file = context.arguments[1];
    QString why;
    if (!Library::IsPlainBookName(name, &why)) {
        PrintError(why);
        return ExitUsage;
    }
    const QString suffix = file.section(QLatin1Char('.'), -1).toLower();
    if (!file.contains(QLatin1Char('.'))
        || (suffix != QLatin1StringView("svg") && suffix != QLatin1StringView("png"))) {
        PrintError(QStringLiteral("the map file must end in .svg or .png: %1").arg(file));
        return ExitUsage;
    }
    Book book;
    if (!PrepareLibrary(context.library) || !ReadExistingBook(context.library, name, &book))
        return ExitFailure;

    LinkMapScene scene;
    scene.showBook(book, -1);
    if (!scene.layout().ok) {
        PrintError(scene.layout().error);
        return ExitFailure;
    }
    QString error;
    if (!scene.exportMap(file, &error)) {
        PrintError(error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace lw
