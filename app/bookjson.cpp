/*
 * Converts a Book to indented JSON text and back, with one list of fields serving both directions.
 * BookToJsonText walks the book through OrderedJson, which writes keys in the order they are
 * called and tracks the depth and whether a comma is due. BookFromJson reads into a fresh Book
 * through ObjectReader, which takes each key out of its own copy of the object, so any key left
 * over is unknown, and which keeps only the first error. PageScalars and ItemFields are templates
 * called with either class, so the writer and the reader use the same keys. Pages and items are
 * read depth first, and the caller's book is replaced only once all of it has passed.
 */
#include "app/bookjson.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace lw {

namespace {

// Writes JSON objects with their keys in the order given (QJsonObject would sort them), four
// spaces per level as QJsonDocument indents.
class OrderedJson
{
public:
    // Ends the text with a newline and moves the buffer out, which leaves the writer empty. Call
    // it once, after the outermost endObject.
    QByteArray take()
    {
        mOut.append('\n');
        return std::move(mOut);
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    // Arrays appear here only as the value of a key. The key is written first, so open('[') must
    // not add a separator of its own.
    void beginArray(const char *key)
    {
        this->key(key);
        open('[');
    }
    void endArray() { close(']'); }

    void number(const char *key, qint64 value)
    {
        this->key(key);
        mOut.append(QByteArray::number(value));
    }

    void text(const char *key, const QString &value)
    {
        this->key(key);
        mOut.append('"');
        // Escapes byte by byte over the UTF-8. Bytes of 0x80 and above pass through unchanged, so
        // multi-byte characters stay whole.
        for (const char c : value.toUtf8()) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                mOut.append('\\').append(c);
            } else if (byte < 0x20) {
                static const char *const Short[] = {"\\b", "\\t", "\\n", nullptr, "\\f", "\\r"};
                const char *escape = byte >= 8 && byte <= 13 ? Short[byte - 8] : nullptr;
                mOut.append(escape ? QByteArray(escape)
                                   : QByteArray("\\u00") + QByteArray::number(byte, 16)
                                                             .rightJustified(2, '0'));
            } else {
                mOut.append(c);
            }
        }
        mOut.append('"');
    }

private:
    // Before every member: a comma after the one before, a new line and the indent.
    void next()
    {
        // At depth 0 nothing is written, so the output starts directly with '{'.
        if (mDepth == 0)
            return;
        if (!mFirst)
            mOut.append(',');
        mOut.append('\n').append(QByteArray(4 * mDepth, ' '));
        mFirst = false;
    }

    void key(const char *name)
    {
        next();
        mOut.append('"').append(name).append("\": ");
    }

    void open(char bracket)
    {
        // Only '{' calls next(): an object inside an array needs its own comma and indent, while
        // '[' always follows key(), which has already written them.
        if (bracket == '{')
            next();
        mOut.append(bracket);
        ++mDepth;
        mFirst = true;
    }

    void close(char bracket)
    {
        --mDepth;
        // An empty container closes on the same line, as "Hoters": []. Otherwise the bracket goes
        // on a new line at the outer indent. mFirst then becomes false, so the next sibling gets a
        // comma.
        if (!mFirst)
            mOut.append('\n').append(QByteArray(4 * mDepth, ' '));
        mOut.append(bracket);
        mFirst = false;
    }

    QByteArray mOut;
    int mDepth = 0;
    // True right after an opening bracket, until its first member is written.
    bool mFirst = true;
};

// The fields of the JSON in their order, for the writer and the reader alike: each offers
// number(key, field) and text(key, field).
template<typename Fields, typename Page>
void PageScalars(Fields &fields, Page &page)
{
    // These calls set the key order of the written JSON. The reader looks keys up by name, so
    // their order in the input does not matter.
    fields.number("MidiId", page.MidiId);
    fields.number("PageSpare1", page.PageSpare1);
    fields.number("PageSpare2", page.PageSpare2);
    fields.number("HoterCount", page.HoterCount);
    fields.text("ImagePath", page.ImagePath);
}

template<typename Fields, typename Item>
void ItemFields(Fields &fields, Item &item)
{
    fields.number("X", item.X);
    fields.number("Y", item.Y);
    fields.number("Width", item.Width);
    fields.number("Height", item.Height);
    fields.number("NextPageID", item.NextPageID);
    fields.text("Color", item.Color);
    fields.text("Text", item.Text);
}

} // namespace

QByteArray BookToJsonText(const Book &book)
{
    OrderedJson json;
    json.beginObject();
    json.text("BookName", book.BookName);
    json.number("PageCount", book.PageCount);
    json.beginArray("Pages");
    for (const PageEntry &page : book.Pages) {
        json.beginObject();
        PageScalars(json, page);
        json.beginArray("Hoters");
        for (const HoterEntry &item : page.Hoters) {
            json.beginObject();
            ItemFields(json, item);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.take();
}

namespace {

// Reads one JSON object, field by field, remembering the first problem with its place.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue &value, QString place, QString *error)
        : mObject(value.toObject()), mPlace(std::move(place)), mError(error)
    {
        // A value that is not an object leaves mObject empty, so every later read finds nothing
        // and finish() adds nothing; the failure is already recorded here.
        if (!value.isObject())
            Fail(QStringLiteral("must be an object"));
    }

    bool ok() const { return mOk; }

    void number(const char *key, int32_t &to)
    {
        const QJsonValue value = take(key);
        // A missing key leaves the field as it was.
        if (value.isUndefined())
            return;
        const double d = value.toDouble();
        if (!value.isDouble() || d != std::floor(d) || d < std::numeric_limits<int32_t>::min()
            || d > std::numeric_limits<int32_t>::max()) {
            Fail(QStringLiteral("%1 must be a whole number from -2147483648 to 2147483647")
                     .arg(QLatin1StringView(key)));
            return;
        }
        to = int32_t(d);
    }

    void text(const char *key, QString &to)
    {
        const QJsonValue value = take(key);
        if (value.isUndefined())
            return;
        if (!value.isString()) {
            Fail(QStringLiteral("%1 must be a string").arg(QLatin1StringView(key)));
            return;
        }
        to = value.toString();
    }

    QJsonArray array(const char *key)
    {
        const QJsonValue value = take(key);
        // A missing key yields an empty array. A value of the wrong type also yields an empty
        // array, once the failure has been recorded.
        if (!value.isUndefined() && !value.isArray())
            Fail(QStringLiteral("%1 must be an array").arg(QLatin1StringView(key)));
        return value.toArray();
    }

    // The count read must agree with the entries of its list.
    void count(const char *key, int32_t &count, bool given, qsizetype entries)
    {
        // For example, no HoterCount with 3 items sets it to 3. HoterCount -1 with no items keeps
        // -1. HoterCount 2 with 3 items fails.
        if (!given)
            count = int32_t(entries);
        else if (count != entries && !(count < 0 && entries == 0))
            Fail(QStringLiteral("%1 is %2 but the list holds %3")
                     .arg(QLatin1StringView(key))
                     .arg(count)
                     .arg(entries));
    }

    bool has(const char *key) const { return mObject.contains(QLatin1StringView(key)); }

    // Every key must have been read: anything left is unknown.
    void finish()
    {
        // Only reports when nothing has failed already, and names just one leftover key: the first
        // in QJsonObject's sorted key order.
        if (mOk && !mObject.isEmpty())
            Fail(QStringLiteral("unknown key \"%1\"").arg(mObject.begin().key()));
    }

private:
    QJsonValue take(const char *key) { return mObject.take(QLatin1StringView(key)); }

    void Fail(const QString &message)
    {
        // Keeps only the first message, so *error names the earliest problem. mError must not be
        // null.
        if (!mOk)
            return;
        mOk = false;
        *mError = mPlace.isEmpty() ? message : mPlace + QLatin1Char(' ') + message;
    }

    QJsonObject mObject;
    QString mPlace;
    QString *mError;
    bool mOk = true;
};

bool ReadItem(const QJsonValue &json, const QString &place, HoterEntry &item, QString *error)
{
    // Fields absent from the JSON keep the item's values. The callers pass freshly emplaced
    // entries, so those values are the defaults.
    ObjectReader in(json, place, error);
    ItemFields(in, item);
    in.finish();
    return in.ok();
}

bool ReadPage(const QJsonValue &json, const QString &place, PageEntry &page, QString *error)
{
    ObjectReader in(json, place, error);
    // Presence must be checked before PageScalars runs, because take() removes the key.
    const bool countGiven = in.has("HoterCount");
    PageScalars(in, page);
    const QJsonArray items = in.array("Hoters");
    in.finish();
    if (!in.ok())
        return false;
    // Items are read only after the page's own keys have passed. The first bad item stops the loop
    // and gives its place, such as Pages[1].Hoters[0].
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!ReadItem(items.at(k), QStringLiteral("%1.Hoters[%2]").arg(place).arg(k),
                      page.Hoters.emplace_back(), error))
            return false;
    }
    // This is checked last, once page.Hoters holds every item read.
    in.count("HoterCount", page.HoterCount, countGiven, page.Hoters.size());
    return in.ok();
}

} // namespace

bool BookFromJson(const QJsonObject &json, Book &book, QString *error)
{
    // The book is built separately so that a failure leaves the caller's book untouched. Its name
    // is carried over from the caller.
    Book read;
    read.BookName = book.BookName;
    ObjectReader in(json, QString(), error);
    QString ignoredName;
    // BookName is read only so that finish() does not report it as unknown. Its type is still
    // checked.
    in.text("BookName", ignoredName);
    const bool countGiven = in.has("PageCount");
    in.number("PageCount", read.PageCount);
    const QJsonArray pages = in.array("Pages");
    in.finish();
    if (!in.ok())
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (!ReadPage(pages.at(i), QStringLiteral("Pages[%1]").arg(i), read.Pages.emplace_back(),
                      error))
            return false;
    }
    // Compared after every page has been read, against the number of entries in read.Pages.
    in.count("PageCount", read.PageCount, countGiven, read.Pages.size());
    if (!in.ok())
        return false;
    book = std::move(read);
    return true;
}

} // namespace lw
