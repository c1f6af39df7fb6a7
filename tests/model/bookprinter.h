/*
 * Googletest printers for the book model, placed in namespace lw so that argument-dependent lookup
 * finds them. A book prints its name and count and then one page per line; each page prints its
 * numbers, picture and items, and each item prints its seven fields in file order.
 */
#pragma once
// Readable failure output for book model values.

#include "model/book.h"

#include <ostream>

namespace lw {

inline void PrintTo(const HoterEntry &item, std::ostream *os)
{
    *os << "{" << item.X << "," << item.Y << "," << item.Width << "," << item.Height << ","
        << item.NextPageID << ",\"" << item.Color.toStdString() << "\",\""
        << item.Text.toStdString() << "\"}";
}

inline void PrintTo(const PageEntry &page, std::ostream *os)
{
    *os << "{rom " << page.RomOffset << " midi " << page.MidiId << " spare " << page.PageSpare1
        << "," << page.PageSpare2 << " items " << page.HoterCount << " \""
        << page.ImagePath.toStdString() << "\" [";
    for (const HoterEntry &item : page.Hoters)
        PrintTo(item, os);
    *os << "]}";
}

inline void PrintTo(const Book &book, std::ostream *os)
{
    *os << "\"" << book.BookName.toStdString() << "\" pages " << book.PageCount << "\n";
    for (const PageEntry &page : book.Pages) {
        PrintTo(page, os);
        *os << "\n";
    }
}

} // namespace lw
