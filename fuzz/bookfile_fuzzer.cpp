// The book file reader on any bytes: reading never crashes or hangs, saving what was read and
// reading it again gives the same bytes, and the book survives export to JSON and import back.
#include "app/bookjson.h"
#include "model/bookfile.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    lw::Book book;
    lw::BookFromBytes(book, bytes);

    // Save twice: the second save gives the first one's bytes.
    const QByteArray saved = lw::BookToBytes(book);
    lw::Book again;
    lw::BookFromBytes(again, saved);
    if (lw::BookToBytes(again) != saved) {
        std::fprintf(stderr, "saving the book read back gives other bytes\n");
        std::abort();
    }

    // Export, import: the same book. A few bytes can ask for tens of thousands of fresh
    // entries past the last field; their JSON takes seconds under the sanitizers and teaches
    // nothing new, so such books only take the check above.
    qsizetype entries = book.Pages.size();
    for (const lw::PageEntry &page : book.Pages)
        entries += page.Hoters.size();
    if (entries > 4096)
        return 0;
    const QJsonDocument json = QJsonDocument::fromJson(lw::BookToJsonText(book));
    lw::Book imported;
    QString error;
    if (!json.isObject() || !lw::BookFromJson(json.object(), imported, &error)) {
        std::fprintf(stderr, "export of a book read from a file is refused: %s\n", qPrintable(error));
        std::abort();
    }
    if (imported.PageCount != book.PageCount || imported.Pages != book.Pages) {
        std::fprintf(stderr, "export then import gives another book\n");
        std::abort();
    }
    return 0;
}
