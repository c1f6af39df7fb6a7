#include "model/book.h"

namespace lw {

void Book::AddPage(const QString &picturePath)
{
    if (PageCount < 0)
        return; // a damaged book with a negative count shows no pages and takes none
    PageEntry page;
    page.ImagePath = picturePath;
    page.MidiId = NoMusic;
    Pages.append(page);
    PageCount += 1;
}

void Book::SetPagePicture(int page, const QString &picturePath)
{
    Pages[page].ImagePath = picturePath;
}

void Book::DeletePage(int page)
{
    // Every position keeps its own RomOffset and spare values; the rest moves down one place.
    for (int i = page; i + 1 < Pages.size(); ++i) {
        PageEntry &to = Pages[i];
        const PageEntry &from = Pages[i + 1];
        to.MidiId = from.MidiId;
        to.HoterCount = from.HoterCount;
        to.ImagePath = from.ImagePath;
        to.Hoters = from.Hoters;
    }
    Pages.removeLast();
    PageCount -= 1;
}

void Book::SetMidiId(int page, int32_t midiId)
{
    Pages[page].MidiId = midiId;
}

void Book::AddBlankHoter(int page)
{
    AppendHoter(page, 0, 0, 0, 0, 0, QString(), QString());
}

void Book::DeleteHoter(int page, int item)
{
    PageEntry &p = Pages[page];
    p.Hoters.removeAt(item);
    p.HoterCount -= 1;
}

void Book::AppendHoter(int page, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t nextPageId, const QString &color, const QString &text)
{
    PageEntry &p = Pages[page];
    if (p.HoterCount < 0)
        return; // a damaged page with a negative count shows no items and takes none
    p.Hoters.append(HoterEntry{x, y, width, height, nextPageId, color, text});
    p.HoterCount += 1;
}

void Book::Clear()
{
    PageCount = 0;
    Pages.clear();
}

} // namespace lw
