#include "model/bookfile.h"

#include "model/library.h"
#include "model/numbertext.h"
#include "platform/files.h"
#include "platform/gbk.h"

#include <algorithm>
#include <vector>

namespace lw {

namespace {

constexpr char Separator = '\xFF';

// ---- writing ----

void AppendNumber(QByteArray &out, qint64 value)
{
    AppendNumberAscii(out, value);
    out.append(Separator);
}

void AppendText(QByteArray &out, const QString &text)
{
    QStringView view(text);
    while (!view.isEmpty() && view.front() == u' ')
        view = view.sliced(1);
    while (!view.isEmpty() && view.back() == u' ')
        view.chop(1);
    GbkAppend(out, view);
    out.append(Separator);
}

// The count written always matches the entries written behind it, so the file reads back
// whole; a negative count (kept from a damaged file) has no entries.
template<typename List>
qint64 CountToWrite(int32_t count, const List &entries)
{
    return count < 0 && entries.isEmpty() ? qint64(count) : qint64(entries.size());
}

// ---- reading ----

// Nothing is left to read: the rest of the count are fresh entries, within a bound, and the
// count becomes the number actually made.
template<typename List>
void AddFreshEntries(List &entries, int32_t &count)
{
    const qint64 made = entries.size();
    const qint64 fresh = std::min<qint64>(count - made, FreshEntriesPastEnd);
    entries.resize(made + fresh);
    count = int32_t(made + fresh);
}

class Fields
{
public:
    explicit Fields(const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return; // no bytes, no fields
        const char *data = bytes.constData();
        const char *end = data + bytes.size();
        mFields.reserve(size_t(std::count(data, end, Separator)) + 1);
        for (const char *start = data;;) {
            const char *stop = std::find(start, end, Separator);
            mFields.emplace_back(start, stop - start);
            if (stop == end)
                break;
            start = stop + 1;
        }
    }

    qint64 count() const { return qint64(mFields.size()); }
    bool has(qint64 index) const { return index < count(); }

    // A field past the end or a number that does not convert leaves the value as it was.
    void readNumber(qint64 index, int32_t &value) const
    {
        if (!has(index))
            return;
        if (const auto number = NumberFromAscii(mFields[size_t(index)]))
            value = *number;
    }

    void readText(qint64 index, QString &value) const
    {
        if (has(index))
            value = GbkDecode(mFields[size_t(index)]);
    }

private:
    std::vector<QByteArrayView> mFields;
};

void ReadItems(const Fields &fields, qint64 &cursor, PageEntry &page)
{
    if (page.HoterCount <= 0)
        return;
    page.Hoters.reserve(std::min<qint64>(page.HoterCount, (fields.count() - cursor) / 7 + 1));
    for (int32_t k = 0; k < page.HoterCount; ++k) {
        if (!fields.has(cursor)) {
            AddFreshEntries(page.Hoters, page.HoterCount);
            return;
        }
        HoterEntry &item = page.Hoters.emplace_back();
        fields.readNumber(cursor++, item.X);
        fields.readNumber(cursor++, item.Y);
        fields.readNumber(cursor++, item.Width);
        fields.readNumber(cursor++, item.Height);
        fields.readNumber(cursor++, item.NextPageID);
        fields.readText(cursor++, item.Color);
        fields.readText(cursor++, item.Text);
    }
}

} // namespace

QByteArray BookToBytes(const Book &book)
{
    QByteArray out;
    qsizetype estimate = 16;
    for (const PageEntry &page : book.Pages)
        estimate += 32 + page.ImagePath.size() + page.Hoters.size() * 48;
    out.reserve(estimate);

    for (const PageEntry &page : book.Pages) {
        AppendNumber(out, page.MidiId);
        AppendNumber(out, page.PageSpare1);
        AppendNumber(out, page.PageSpare2);
        AppendNumber(out, CountToWrite(page.HoterCount, page.Hoters));
        for (const HoterEntry &item : page.Hoters) {
            AppendNumber(out, item.X);
            AppendNumber(out, item.Y);
            AppendNumber(out, item.Width);
            AppendNumber(out, item.Height);
            AppendNumber(out, item.NextPageID);
            AppendText(out, item.Color);
            AppendText(out, item.Text);
        }
        AppendText(out, page.ImagePath);
    }
    AppendNumberAscii(out, CountToWrite(book.PageCount, book.Pages));
    return out;
}

void BookFromBytes(Book &book, const QByteArray &bytes)
{
    const Fields fields(bytes);
    book.Pages.clear();
    book.PageCount = 0;
    if (fields.count() == 0)
        return;
    fields.readNumber(fields.count() - 1, book.PageCount);
    if (book.PageCount <= 0)
        return; // a negative count is kept: no pages, written back as it was

    // The count is only trusted as far as the fields go (every page takes at least five).
    book.Pages.reserve(std::min<qint64>(book.PageCount, fields.count() / 5 + 1));
    qint64 cursor = 0;
    for (int32_t i = 0; i < book.PageCount; ++i) {
        if (!fields.has(cursor)) {
            AddFreshEntries(book.Pages, book.PageCount);
            return;
        }
        PageEntry &page = book.Pages.emplace_back();
        fields.readNumber(cursor++, page.MidiId);
        fields.readNumber(cursor++, page.PageSpare1);
        fields.readNumber(cursor++, page.PageSpare2);
        fields.readNumber(cursor++, page.HoterCount);
        ReadItems(fields, cursor, page);
        fields.readText(cursor++, page.ImagePath);
    }
}

bool SaveBook(const Book &book, const QString &path, QString *error)
{
    return WriteTextFile(path, BookToBytes(book), error);
}

void LoadBook(Book &book, const QString &path)
{
    BookFromBytes(book, ReadWholeFile(path));
}

bool SaveBook(const Library &library, const Book &book, QString *error)
{
    if (book.BookName.isEmpty())
        return true;
    return SaveBook(book, library.BookFilePath(book.BookName), error);
}

void LoadBook(const Library &library, Book &book)
{
    if (book.BookName.isEmpty())
        return;
    LoadBook(book, library.BookFilePath(book.BookName));
}

} // namespace lw
