#include "app/bookjson.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace lw {

QJsonObject BookToJson(const Book &book)
{
    QJsonArray pages;
    for (const PageEntry &page : book.Pages) {
        QJsonArray items;
        for (const HoterEntry &item : page.Hoters) {
            items.append(QJsonObject{
                {"X", item.X},
                {"Y", item.Y},
                {"Width", item.Width},
                {"Height", item.Height},
                {"NextPageID", item.NextPageID},
                {"Color", item.Color},
                {"Text", item.Text},
            });
        }
        pages.append(QJsonObject{
            {"MidiId", page.MidiId},
            {"PageSpare1", page.PageSpare1},
            {"PageSpare2", page.PageSpare2},
            {"HoterCount", page.HoterCount},
            {"ImagePath", page.ImagePath},
            {"Hoters", items},
        });
    }
    return QJsonObject{
        {"BookName", book.BookName},
        {"PageCount", book.PageCount},
        {"Pages", pages},
    };
}

namespace {

// Reads one JSON object, field by field, remembering the first problem with its place.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue &value, QString place, QString *error)
        : mObject(value.toObject()), mPlace(std::move(place)), mError(error)
    {
        if (!value.isObject())
            Fail(QStringLiteral("must be an object"));
    }

    bool ok() const { return mOk; }

    void number(const char *key, int32_t &to)
    {
        const QJsonValue value = take(key);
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
        if (!value.isUndefined() && !value.isArray())
            Fail(QStringLiteral("%1 must be an array").arg(QLatin1StringView(key)));
        return value.toArray();
    }

    // The count read must agree with the entries of its list.
    void count(const char *key, int32_t &count, bool given, qsizetype entries)
    {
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
        if (mOk && !mObject.isEmpty())
            Fail(QStringLiteral("unknown key \"%1\"").arg(mObject.begin().key()));
    }

private:
    QJsonValue take(const char *key) { return mObject.take(QLatin1StringView(key)); }

    void Fail(const QString &message)
    {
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
    ObjectReader in(json, place, error);
    in.number("X", item.X);
    in.number("Y", item.Y);
    in.number("Width", item.Width);
    in.number("Height", item.Height);
    in.number("NextPageID", item.NextPageID);
    in.text("Color", item.Color);
    in.text("Text", item.Text);
    in.finish();
    return in.ok();
}

bool ReadPage(const QJsonValue &json, const QString &place, PageEntry &page, QString *error)
{
    ObjectReader in(json, place, error);
    const bool countGiven = in.has("HoterCount");
    in.number("MidiId", page.MidiId);
    in.number("PageSpare1", page.PageSpare1);
    in.number("PageSpare2", page.PageSpare2);
    in.number("HoterCount", page.HoterCount);
    in.text("ImagePath", page.ImagePath);
    const QJsonArray items = in.array("Hoters");
    in.finish();
    if (!in.ok())
        return false;
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!ReadItem(items.at(k), QStringLiteral("%1.Hoters[%2]").arg(place).arg(k),
                      page.Hoters.emplace_back(), error))
            return false;
    }
    in.count("HoterCount", page.HoterCount, countGiven, page.Hoters.size());
    return in.ok();
}

} // namespace

bool BookFromJson(const QJsonObject &json, Book &book, QString *error)
{
    Book read;
    read.BookName = book.BookName;
    ObjectReader in(json, QString(), error);
    QString ignoredName;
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
    in.count("PageCount", read.PageCount, countGiven, read.Pages.size());
    if (!in.ok())
        return false;
    book = std::move(read);
    return true;
}

} // namespace lw
