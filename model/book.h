#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace lw {

// One item of a page: a line of text at (X, Y) in a colour, and a link when its area is not empty.
struct HoterEntry
{
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t NextPageID = 0; // counted from 1 as the page list shows it; 0 = no target
    QString Color;          // "r,g,b"
    QString Text;

    bool operator==(const HoterEntry &) const = default;
};

// One page: a picture kept by path, a music number and the items drawn over the picture.
struct PageEntry
{
    int32_t RomOffset = 0;  // offset of the raster record in the last built image; never saved
    int32_t MidiId = 0;     // 255 = no music
    int32_t PageSpare1 = 0;
    int32_t PageSpare2 = 0;
    int32_t HoterCount = 0; // may be negative only after a damaged file; then Hoters is empty
    QList<HoterEntry> Hoters;
    QString ImagePath;

    bool operator==(const PageEntry &) const = default;
};

// The open book. A value type: its one owner (the editor's document, or a command) holds it.
// PageCount may be negative after a damaged file; Pages then holds no entries.
struct Book
{
    static constexpr int32_t NoMusic = 255;

    QString BookName;
    int32_t PageCount = 0;
    QList<PageEntry> Pages;
    static constexpr float DefaultFontSize = 9.0f;
    float FontSize = DefaultFontSize;

    // The seven operations. Positions are 0-based and assumed to name an existing page or item.
    void AddPage(const QString &picturePath);
    void SetPagePicture(int page, const QString &picturePath);
    void DeletePage(int page);
    void SetMidiId(int page, int32_t midiId);
    void AddBlankHoter(int page);
    void DeleteHoter(int page, int item);
    void AppendHoter(int page, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t nextPageId, const QString &color, const QString &text);

    // Drops every page (before a book file is read).
    void Clear();

    bool operator==(const Book &) const = default;
};

} // namespace lw
