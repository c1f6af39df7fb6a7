#include "model/bookfile.h"

#include "model/library.h"
#include "model/numbertext.h"
#include "platform/files.h"
#include "platform/gbk.h"

#include <algorithm>
#include <optional>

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

// The fields of a book file, taken one after another straight from its bytes: nothing is held
// per field, so a file of millions of tiny fields costs no more memory than its bytes.
class Fields
{
public:
    explicit Fields(const QByteArray &bytes)
        : mNext(bytes.constData())
        , mEnd(bytes.constData() + bytes.size())
        , mDone(bytes.isEmpty()) // no bytes, no fields
        , mCount(mDone ? 0 : qint64(std::count(mNext, mEnd, Separator)) + 1)
    {}

    qint64 count() const { return mCount; }
    qint64 left() const { return mCount - mTaken; }
    // Whether a field is left to take.
    bool more() const { return !mDone; }

    // The next field; past the last one, none.
    std::optional<QByteArrayView> take()
    {
        if (mDone)
            return std::nullopt;
        const char *stop = std::find(mNext, mEnd, Separator);
        const QByteArrayView field(mNext, stop - mNext);
        ++mTaken;
        if (stop == mEnd)
            mDone = true;
        else
            mNext = stop + 1;
        return field;
    }

    // A field past the end or a number that does not convert leaves the value as it was.
    void readNumber(int32_t &value)
    {
        if (const auto field = take())
            if (const auto number = NumberFromAscii(*field))
                value = *number;
    }

    void readText(QString &value)
    {
        if (const auto field = take())
            value = GbkDecode(*field);
    }

private:
    const char *mNext;
    const char *mEnd;
    bool mDone;
    qint64 mCount;
    qint64 mTaken = 0;
};

// The last field: the page count.
std::optional<int32_t> LastNumber(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const qsizetype separator = bytes.lastIndexOf(Separator);
    return NumberFromAscii(QByteArrayView(bytes).sliced(separator + 1));
}

void ReadItems(Fields &fields, PageEntry &page)
{
    if (page.HoterCount <= 0)
        return;
    page.Hoters.reserve(std::min<qint64>(page.HoterCount, fields.left() / 7 + 1));
    for (int32_t k = 0; k < page.HoterCount; ++k) {
        if (!fields.more()) {
            AddFreshEntries(page.Hoters, page.HoterCount);
            return;
        }
        HoterEntry &item = page.Hoters.emplace_back();
        fields.readNumber(item.X);
        fields.readNumber(item.Y);
        fields.readNumber(item.Width);
        fields.readNumber(item.Height);
        fields.readNumber(item.NextPageID);
        fields.readText(item.Color);
        fields.readText(item.Text);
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
    Fields fields(bytes);
    book.Pages.clear();
    book.PageCount = 0;
    if (const auto count = LastNumber(bytes))
        book.PageCount = *count;
    if (book.PageCount <= 0)
        return; // a negative count is kept: no pages, written back as it was

    // The count is only trusted as far as the fields go (every page takes at least five).
    book.Pages.reserve(std::min<qint64>(book.PageCount, fields.count() / 5 + 1));
    for (int32_t i = 0; i < book.PageCount; ++i) {
        if (!fields.more()) {
            AddFreshEntries(book.Pages, book.PageCount);
            return;
        }
        PageEntry &page = book.Pages.emplace_back();
        fields.readNumber(page.MidiId);
        fields.readNumber(page.PageSpare1);
        fields.readNumber(page.PageSpare2);
        fields.readNumber(page.HoterCount);
        ReadItems(fields, page);
        fields.readText(page.ImagePath);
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
