/*
 * Finds every reason a book cannot be built, or should be warned about, before any byte is
 * written. FindRomProblems checks the logos and the page count, then each page's picture, music
 * number and item count. For each item it checks fields, target, link area, text length, colour
 * and text position. Last come the total image size and the pages no chain of links reaches. Each
 * finding is an Error that stops the build, a Warning or a Note. Field limits come from a scratch
 * RomWriter, so the checks and the writer keep one rule; item geometry is judged as Field16
 * reduces it, the way the image holds it.
 */
#include "rom/romproblems.h"

#include "engine/common/booklayout.h"
#include "engine/logic/romview.h"
#include "model/colortext.h"
#include "rom/encodings.h"
#include "rom/imagesize.h"
#include "rom/itemlink.h"

#include <QSet>

#include <algorithm>

#include <limits>
#include <queue>

namespace lw {

namespace {

// The handheld maps the cartridge at 0x08000000 and addresses at most 32 MiB of it.
constexpr qint64 MaxImageBytes = RomWindowBytes;

// Stop, Warn and Note wrap a message in a problem of the matching severity; only Stop's problems
// make HasErrors true.
RomProblem Stop(const QString &text)
{
    return RomProblem{RomProblem::Severity::Error, text};
}

RomProblem Warn(const QString &text)
{
    return RomProblem{RomProblem::Severity::Warning, text};
}

RomProblem Note(const QString &text)
{
    return RomProblem{RomProblem::Severity::Note, text};
}

// Messages number pages and items from 1; the code counts from 0.
QString PageName(int page)
{
    return QStringLiteral("page %1").arg(page + 1);
}

QString PagesText(int32_t count)
{
    return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

QString ItemName(int page, int item)
{
    return QStringLiteral("page %1, item %2").arg(page + 1).arg(item + 1);
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The field writers' own rules decide what cannot be written; a scratch writer asks them.
std::optional<QString> Field16Problem(qint64 value, const char *what)
{
    // The scratch buffer is thrown away; only the writer's verdict and its error text are kept.
    QByteArray scratch;
    RomWriter writer(scratch);
    if (writer.Append16(value, what))
        return std::nullopt;
    return writer.error();
}

std::optional<QString> MusicProblem(qint64 value)
{
    QByteArray scratch;
    RomWriter writer(scratch);
    if (writer.AppendMusicNumber(value, "MIDI ID"))
        return std::nullopt;
    return writer.error();
}

void FindLogoProblems(const QList<LogoPicture> &logos, QList<RomProblem> &problems)
{
    int pictures = 0;
    for (const LogoPicture &logo : logos) {
        const QString name = QStringLiteral("Logo/%1").arg(logo.name);
        switch (logo.raster.status) {
        // A non-picture in the Logo folder only warns and is not counted, matching the build,
        // which leaves out the same files through IsLogoPicture.
        case PictureRaster::Status::NotPicture:
            problems.append(Warn(QStringLiteral("%1 is not a picture and is left out").arg(name)));
            continue;
        // An unreadable logo is an error, and it still counts toward the logo limit.
        case PictureRaster::Status::Unreadable:
            problems.append(Stop(QStringLiteral("%1 cannot be read as a picture").arg(name)));
            break;
        // TooLarge keeps its header size, so it is judged by size like a converted logo: anything
        // not 240 x 160 is an error.
        case PictureRaster::Status::TooLarge:
        case PictureRaster::Status::Converted:
            if (logo.raster.size != QSize(layout::ScreenWidth, layout::ScreenHeight))
                problems.append(Stop(QStringLiteral("%1 is %2 pixels; a logo must be 240 x 160")
                                         .arg(name, SizeText(logo.raster.size))));
            break;
        }
        ++pictures;
    }
    // The count includes logos with errors, so the limit is reported even when some logo is also
    // wrong.
    if (pictures > layout::MaxLogos)
        problems.append(Stop(QStringLiteral("the Logo folder holds %1 pictures; the handheld "
                                            "shows at most %2")
                                 .arg(pictures)
                                 .arg(layout::MaxLogos)));
}

void FindPictureProblems(int page, const QString &path, const PictureRaster &raster,
                         QList<RomProblem> &problems)
{
    const QString where = PageName(page);
    switch (raster.status) {
    // Missing or unreadable page pictures only warn: the build writes the empty record for them.
    case PictureRaster::Status::NotPicture:
        problems.append(Warn(QStringLiteral("%1: the picture \"%2\" is missing or not a picture; "
                                            "the page shows black")
                                 .arg(where, path)));
        return;
    case PictureRaster::Status::Unreadable:
        problems.append(Warn(QStringLiteral("%1: the picture \"%2\" cannot be read; the page "
                                            "shows black")
                                 .arg(where, path)));
        return;
    case PictureRaster::Status::TooLarge:
    case PictureRaster::Status::Converted:
        break;
    }
    const QSize size = raster.size;
    // TooLarge and Converted both arrive with a size. A side over MaxPictureSide is named first;
    // otherwise the record may still exceed PageCopyBytes.
    if (!FitsRasterHeader(size))
        problems.append(Stop(QStringLiteral("%1: the picture \"%2\" is %3 pixels; a side over "
                                            "%4 pixels does not fit the image")
                                 .arg(where, path, SizeText(size))
                                 .arg(MaxPictureSide)));
    else if (RasterRecordBytes(size) > layout::PageCopyBytes)
        problems.append(Stop(QStringLiteral("%1: the picture \"%2\" is %3 pixels; the "
                                            "handheld holds at most %4 pixels a page")
                                 .arg(where, path, SizeText(size))
                                 .arg(layout::MaxPagePixels)));
}

void FindItemProblems(const Book &book, int page, int item, const PictureRaster &raster,
                      QList<RomProblem> &problems)
{
    const HoterEntry &hoter = book.Pages[page].Hoters[item];
    const QString where = ItemName(page, item);
    const std::pair<int32_t, const char *> fields[] = {
        {hoter.X, "X"}, {hoter.Y, "Y"}, {hoter.Width, "Width"}, {hoter.Height, "Height"}};
    // Each coordinate must pass the writer's own 16-bit rule.
    for (const auto &[value, what] : fields) {
        if (const auto problem = Field16Problem(value, what))
            problems.append(Stop(QStringLiteral("%1: %2").arg(where, *problem)));
    }

    // True when the item's area, as its 16-bit fields hold it, has at least one point.
    const bool link = IsFollowableItem(hoter);
    // The lowest int32 value is an error of its own, before the range tests below.
    if (hoter.NextPageID == std::numeric_limits<int32_t>::min()) {
        problems.append(Stop(QStringLiteral("%1: the target page %2 cannot be written")
                                 .arg(where)
                                 .arg(hoter.NextPageID)));
    } else if (link && hoter.NextPageID > book.PageCount) {
        problems.append(Stop(QStringLiteral("%1 links to page %2, but the book has %3")
                                 .arg(where)
                                 .arg(hoter.NextPageID)
                                 .arg(PagesText(book.PageCount))));
    } else if (hoter.NextPageID > book.PageCount) {
        problems.append(Warn(QStringLiteral("%1 names page %2 as its target, but the book has %3; "
                                            "it is no link while its Width or Height is 0")
                                 .arg(where)
                                 .arg(hoter.NextPageID)
                                 .arg(PagesText(book.PageCount))));
    }

    if (link && raster.status == PictureRaster::Status::Converted) {
        // With X 100 and Width 60 on a picture 120 wide, right is 160 > 120, so the link reaches
        // beyond the edge; with X 130 it would lie wholly outside.
        const int x = Field16(hoter.X), y = Field16(hoter.Y);
        const int right = x + Field16(hoter.Width), bottom = y + Field16(hoter.Height);
        const QSize size = raster.size;
        if (x >= size.width() || y >= size.height())
            problems.append(Warn(QStringLiteral("%1: the link lies outside the %2 picture and "
                                                "can never be followed")
                                     .arg(where, SizeText(size))));
        else if (right > size.width() || bottom > size.height())
            problems.append(Warn(QStringLiteral("%1: the link reaches beyond the edge of the %2 "
                                                "picture")
                                     .arg(where, SizeText(size))));
    }

    // AnsiLength counts the text's bytes in the field's encoding; at TextFieldBytes or more the
    // tail is lost, and the message says at most TextFieldBytes - 1 bytes are kept.
    const int bytes = AnsiLength(hoter.Text);
    if (bytes >= TextFieldBytes) {
        QString kept = hoter.Text;
        QByteArray scratch;
        // The writer shortens kept to what the field holds, so the cut-off part quoted is exactly
        // what the build drops.
        RomWriter(scratch).AppendTextField(kept);
        problems.append(Warn(QStringLiteral("%1: the text is %2 bytes long; the handheld keeps "
                                            "at most %3 and the rest is cut off: \"%4\"")
                                 .arg(where)
                                 .arg(bytes)
                                 .arg(TextFieldBytes - 1)
                                 .arg(hoter.Text.mid(kept.size()))));
    }
    // Colour and place matter only where something is drawn.
    if (hoter.Text.trimmed().isEmpty())
        return;
    // When ColorFromText rejects the text, ParseColor still gives the value the writer draws with.
    // 0 reads as black; otherwise the low, middle and high bytes are named as red, green and blue.
    if (!ColorFromText(hoter.Color)) {
        const int32_t rgb = ParseColor(hoter.Color);
        const QString drawn =
            rgb == 0 ? QStringLiteral("black")
                     : QStringLiteral("as %1,%2,%3").arg(rgb & 0xFF).arg(rgb >> 8 & 0xFF).arg(rgb >> 16 & 0xFF);
        problems.append(Warn(QStringLiteral("%1: the colour \"%2\" is not R,G,B with each part "
                                            "from 0 to 255; the text is drawn %3")
                                 .arg(where, hoter.Color, drawn)));
    }
    // A negative position is an error of its own.
    if (raster.status == PictureRaster::Status::Converted && hoter.X >= 0 && hoter.Y >= 0
        && (Field16(hoter.X) >= raster.size.width() || Field16(hoter.Y) >= raster.size.height()))
        problems.append(Warn(QStringLiteral("%1: the text starts at %2, %3, outside the %4 "
                                            "picture, and is not shown")
                                 .arg(where)
                                 .arg(Field16(hoter.X))
                                 .arg(Field16(hoter.Y))
                                 .arg(SizeText(raster.size))));
}

// Where the reader's pointer can go on a page: the whole picture, or its first pixel where
// the page shows black.
QSize PointerRoom(const PictureRaster &raster)
{
    // A page without a converted picture gives a room of one pixel.
    if (raster.status != PictureRaster::Status::Converted)
        return QSize(1, 1);
    // expandedTo keeps the room at least 1 x 1, so room - 1 below never goes negative.
    return raster.size.expandedTo(QSize(1, 1));
}

// The page an item leads the reader to, or -1 when the reader cannot follow it there.
int FollowedTarget(const Book &book, const HoterEntry &hoter, QSize room)
{
    const int x = Field16(hoter.X), y = Field16(hoter.Y);
    const int w = Field16(hoter.Width), h = Field16(hoter.Height);
    // The point tested is the link's top-left corner, pulled back into the room where it lies
    // beyond the picture's last row or column.
    if (!IsFollowableLink(w, h) || !LinkAreaContains(x, y, w, h, std::min(x, room.width() - 1),
                                                     std::min(y, room.height() - 1)))
        return -1;
    // 0 and negative targets lead to page 0. Others become NextPageID - 1, wrapped to 16 bits, and
    // a result past the last page is not followed.
    const qint64 target = hoter.NextPageID <= 0 ? 0 : Field16(hoter.NextPageID - 1);
    return target < book.Pages.size() ? int(target) : -1;
}

// Pages that no chain of links from the first page leads to; the reader reaches them only by
// turning pages.
void FindUnlinkedPages(const Book &book, const BookPictures &pictures,
                       QList<RomProblem> &problems)
{
    // A default PictureRaster is NotPicture, so a page whose path is absent from byPath gets a 1 x
    // 1 room.
    const PictureRaster missing;
    QList<bool> reached(book.Pages.size(), false);
    std::queue<int> next;
    // A breadth-first search from page 1 (index 0). A page is marked when first reached, so each
    // page enters the queue at most once.
    if (!book.Pages.isEmpty()) {
        reached[0] = true;
        next.push(0);
    }
    while (!next.empty()) {
        const PageEntry &page = book.Pages[next.front()];
        next.pop();
        const auto found = pictures.byPath.constFind(page.ImagePath);
        const QSize room = PointerRoom(found != pictures.byPath.cend() ? *found : missing);
        for (const HoterEntry &hoter : page.Hoters) {
            const int target = FollowedTarget(book, hoter, room);
            if (target >= 0 && !reached[target]) {
                reached[target] = true;
                next.push(target);
            }
        }
    }
    // Page 1 is the start and is never noted; a book with no pages gives no notes.
    for (int page = 1; page < reached.size(); ++page) {
        if (!reached[page])
            problems.append(Note(QStringLiteral("%1 is reached by no link from page 1; the reader "
                                                "gets there only by turning pages")
                                     .arg(PageName(page))));
    }
}

} // namespace

QString ProblemLine(const RomProblem &problem)
{
    switch (problem.severity) {
    case RomProblem::Severity::Error:
        return QStringLiteral("error: ") + problem.text;
    case RomProblem::Severity::Warning:
        return QStringLiteral("warning: ") + problem.text;
    case RomProblem::Severity::Note:
        break;
    }
    return QStringLiteral("note: ") + problem.text;
}

QStringList ProblemLines(const QList<RomProblem> &problems, RomProblem::Severity severity)
{
    QStringList lines;
    for (const RomProblem &problem : problems) {
        if (problem.severity == severity)
            lines.append(ProblemLine(problem));
    }
    return lines;
}

bool HasErrors(const QList<RomProblem> &problems)
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const RomProblem &p) { return p.stopsBuild(); });
}

bool IsLogoPicture(const LogoPicture &logo)
{
    // Anything recognised as a picture counts as a logo, even one that failed to convert; only
    // NotPicture is left out.
    return logo.raster.status != PictureRaster::Status::NotPicture;
}

std::optional<RomProblem> FindPageCountProblem(const Book &book)
{
    // At most one finding, in this order: a count under 1, a count over MaxPages, then a count
    // that disagrees with the page list.
    if (book.PageCount < 1)
        return Stop(QStringLiteral("the book has no pages"));
    if (book.PageCount > layout::MaxPages)
        return Stop(QStringLiteral("the book has %1 pages; the handheld shows at most %2")
                        .arg(book.PageCount)
                        .arg(layout::MaxPages));
    if (book.Pages.size() != book.PageCount)
        return Stop(QStringLiteral("the book holds %1 pages but its page count says %2")
                        .arg(book.Pages.size())
                        .arg(book.PageCount));
    return std::nullopt;
}

QList<RomProblem> FindRomProblems(const Book &book, const BookPictures &pictures,
                                  qsizetype resourceBytes)
{
    QList<RomProblem> problems;
    const QList<LogoPicture> &logos = pictures.logos;
    FindLogoProblems(logos, problems);
    if (const auto problem = FindPageCountProblem(book))
        problems.append(*problem);

    // Stands for a page path that was never converted; as NotPicture it draws the missing-picture
    // warning.
    const PictureRaster missing;
    for (int page = 0; page < book.Pages.size(); ++page) {
        const PageEntry &entry = book.Pages[page];
        const auto found = pictures.byPath.constFind(entry.ImagePath);
        const PictureRaster &raster = found != pictures.byPath.cend() ? *found : missing;
        FindPictureProblems(page, entry.ImagePath, raster, problems);
        if (const auto problem = MusicProblem(entry.MidiId))
            problems.append(Stop(QStringLiteral("%1: %2").arg(PageName(page), *problem)));
        // At most one finding per page: over MaxField16 first, then anything else the writer's
        // 16-bit rule refuses, then a count that disagrees with the item list.
        if (entry.HoterCount > qint64(layout::MaxField16))
            problems.append(Stop(QStringLiteral("%1 has %2 items; a page holds at most %3")
                                     .arg(PageName(page))
                                     .arg(entry.HoterCount)
                                     .arg(layout::MaxField16)));
        else if (const auto problem = Field16Problem(entry.HoterCount, "item count"))
            problems.append(Stop(QStringLiteral("%1: %2").arg(PageName(page), *problem)));
        else if (Field16(entry.HoterCount) != entry.Hoters.size())
            problems.append(Stop(QStringLiteral("%1 holds %2 items but its item count says %3")
                                     .arg(PageName(page))
                                     .arg(entry.Hoters.size())
                                     .arg(entry.HoterCount)));
        for (int item = 0; item < entry.Hoters.size(); ++item)
            FindItemProblems(book, page, item, raster, problems);
    }

    // Uses the same function the build reserves its buffer by, so a book that passes here fits the
    // cartridge window when written.
    if (const qint64 imageBytes = CartridgeImageBytes(book, pictures, resourceBytes);
        imageBytes > MaxImageBytes)
        problems.append(Stop(QStringLiteral("the image would be %1 bytes; the handheld reads at "
                                            "most %2 bytes of a cartridge")
                                 .arg(imageBytes)
                                 .arg(MaxImageBytes)));
    // Runs even when errors were found; it only ever adds notes.
    FindUnlinkedPages(book, pictures, problems);
    return problems;
}

} // namespace lw
