// The JSON import on any text: it refuses or takes the book, never crashes; a book it takes is
// exported as JSON that imports as the same book, and saved as a book file that saves again
// to the same bytes.
#include "app/bookjson.h"
#include "model/bookfile.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    lw::Book book;
    QString error;
    if (!lw::BookFromJson(document.object(), book, &error)) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "refused without saying why\n");
            std::abort();
        }
        if (book.PageCount != 0 || !book.Pages.isEmpty()) {
            std::fprintf(stderr, "a refused import changed the book\n");
            std::abort();
        }
        return 0;
    }

    const QJsonDocument exported = QJsonDocument::fromJson(lw::BookToJsonText(book));
    lw::Book again;
    if (!exported.isObject() || !lw::BookFromJson(exported.object(), again, &error)
        || again.PageCount != book.PageCount || again.Pages != book.Pages) {
        std::fprintf(stderr, "export of an imported book does not import as the same book\n");
        std::abort();
    }

    const QByteArray saved = lw::BookToBytes(book);
    lw::Book read;
    lw::BookFromBytes(read, saved);
    if (lw::BookToBytes(read) != saved) {
        std::fprintf(stderr, "the book file of an imported book does not read back\n");
        std::abort();
    }
    return 0;
}
