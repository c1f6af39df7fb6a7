/*
 * Implements the render command. It checks the book name, the page number and the output file,
 * reads the book, and loads the chosen page into a HandheldScreen together with the ZIMO glyph
 * table resource. It then writes the screen's image as PNG. A bad command line returns ExitUsage;
 * a missing book, a page out of range, a missing resource or a failed write returns ExitFailure.
 */
#include "app/commands.h"
#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "model/book.h"
#include "platform/resources.h"

#include <QDir>
#include <QImageWriter>

#include <algorithm>
#include <optional>

namespace lw {

// leafwork render BOOK PAGE FILE.png: writes page PAGE (0-based) of the book as the handheld
// shows it once the page has settled, 240 x 160 at 1x.
int RunRender(const CommandContext &context)
{
    if (context.arguments.size() != 3) {
        PrintError(QStringLiteral("render takes a book name, a page number and a PNG file "
                                  "(see leafwork --help)"));
        return ExitUsage;
    }
    const QString &name = context.arguments[0];
    const QString &file = context.arguments[2];
    QString why;
    if (!Library::IsPlainBookName(name, &why)) {
        PrintError(why);
        return ExitUsage;
    }
    bool isNumber = false;
    // toInt rejects text such as "1.5" or "two" and sets isNumber to false.
    const int pageNumber = context.arguments[1].toInt(&isNumber);
    const std::optional<int> page = isNumber ? std::optional<int>(pageNumber) : std::nullopt;
    if (!page) {
        PrintError(QStringLiteral("render: the page must be a whole number, not \"%1\"")
                       .arg(context.arguments[1]));
        return ExitUsage;
    }
    if (file.isEmpty()) {
        PrintError(QStringLiteral("render: the PNG file name is empty"));
        return ExitUsage;
    }

    Book book;
    if (!ReadExistingBook(context.library, name, &book))
        return ExitFailure;
    // Only pages covered by both the count and the list can be rendered. For example, PageCount 5
    // with 3 entries allows pages 0 to 2, and a negative count allows none.
    const int pages = int(std::min<qsizetype>(std::max(book.PageCount, 0), book.Pages.size()));
    if (*page < 0 || *page >= pages) {
        PrintError(QStringLiteral("the book \"%1\" has no page %2 (pages 0 to %3)")
                       .arg(name)
                       .arg(*page)
                       .arg(pages - 1));
        return ExitFailure;
    }
    const std::optional<QByteArray> glyphTable = LoadResource(QStringLiteral("ZIMO"));
    if (!glyphTable) {
        PrintError(QStringLiteral("the glyph table resource ZIMO is missing"));
        return ExitFailure;
    }

    HandheldScreen screen;
    screen.Load(EncodeHandheldPage(book.Pages[*page]), *glyphTable);
    // The format is forced to PNG, whatever the suffix of the file name.
    QImageWriter writer(file, "png");
    if (!writer.write(screen.Image())) {
        PrintError(QStringLiteral("cannot write %1: %2")
                       .arg(QDir::toNativeSeparators(file), writer.errorString()));
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace lw
