#include "rom/makerom.h"

#include "engine/common/booklayout.h"
#include "model/library.h"
#include "platform/files.h"
#include "rom/encodings.h"
#include "rom/romproblems.h"

namespace lw {

namespace {

RomBuild Refuse(const QString &reason)
{
    return RomBuild{false, reason, {}};
}

void AppendItem(RomWriter &out, HoterEntry &item, int32_t pageCount)
{
    (void)out.Append16(item.X, "X");
    (void)out.Append16(item.Y, "Y");
    (void)out.Append16(item.Width, "Width");
    (void)out.Append16(item.Height, "Height");
    // Pages count from 1 in the tool and from 0 in the image; 0 (no target) leads to page 0.
    // A text without a link area is never followed, but its target must still name a page of
    // the image (the check refuses links beyond the book); one beyond it leads to page 0.
    const qint64 target = item.NextPageID <= 0 || item.NextPageID > pageCount
                              ? 0
                              : qint64(item.NextPageID) - 1;
    (void)out.Append16(target, "target page");
    (void)out.Append16(ColorToBgr555(ParseColor(item.Color)), "colour");
    out.AppendTextField(item.Text);
}

} // namespace

RomBuild AssembleRom(Book &book, const RomSources &sources, const PictureConverter &convert)
{
    if (const auto problem = FindResourceProblem(sources))
        return Refuse(*problem);
    if (const auto problem = FindPageCountProblem(book))
        return Refuse(problem->text); // before any picture is decoded

    const BookPictures pictures = ConvertBookPictures(book, sources.logoPaths, convert);
    const qsizetype resourceBytes = sources.engineImage.size() + sources.glyphTable.size();
    for (const RomProblem &problem : FindRomProblems(book, pictures, resourceBytes)) {
        if (problem.stopsBuild)
            return Refuse(problem.text);
    }

    // The book passed every check, so from here on nothing fails. Each distinct path gets its
    // record's offset in the raster area in the order the paths first occur; then the image is
    // written once into a buffer of its final size.
    QList<const LogoPicture *> shown;
    for (const LogoPicture &logo : pictures.logos) {
        if (IsLogoPicture(logo))
            shown.append(&logo);
    }
    const QByteArray emptyRecord = EmptyRaster();
    QList<const QByteArray *> areaRecords;
    QHash<QString, int32_t> offsets; // exact path, letter case included -> its record
    qsizetype areaBytes = 0;
    qsizetype tableBytes = 2 + shown.size() * qsizetype(layout::LogoBytes) + 2;
    for (PageEntry &page : book.Pages) {
        if (const auto known = offsets.constFind(page.ImagePath); known != offsets.cend()) {
            page.RomOffset = *known;
        } else {
            page.RomOffset = int32_t(areaBytes);
            offsets.insert(page.ImagePath, page.RomOffset);
            const PictureRaster &raster = *pictures.byPath.constFind(page.ImagePath);
            const bool converted = raster.status == PictureRaster::Status::Converted;
            areaRecords.append(converted ? &raster.record : &emptyRecord);
            areaBytes += areaRecords.back()->size();
        }
        tableBytes += layout::PageEntryHeaderBytes + layout::ItemRecordBytes * page.Hoters.size();
    }

    RomBuild build;
    build.image.reserve(sources.engineImage.size() + sources.glyphTable.size() + tableBytes
                        + areaBytes);
    RomWriter out(build.image);
    out.AppendBytes(sources.engineImage);
    out.AppendBytes(sources.glyphTable);
    (void)out.Append16(shown.size(), "logo count");
    for (const LogoPicture *logo : shown)
        out.AppendBytes(QByteArrayView(logo->raster.record).sliced(layout::RasterHeaderBytes));
    (void)out.Append16(book.PageCount, "page count");
    for (PageEntry &page : book.Pages) {
        (void)out.Append32(page.RomOffset, "raster offset");
        (void)out.AppendMusicNumber(page.MidiId, "MIDI ID");
        (void)out.Append16(page.HoterCount, "item count");
        for (HoterEntry &item : page.Hoters)
            AppendItem(out, item, book.PageCount);
    }
    for (const QByteArray *record : areaRecords)
        out.AppendBytes(*record);
    if (out.failed())
        return Refuse(out.error());
    build.ok = true;
    return build;
}

MakeRomResult MakeRom(Book &book, const Library &library, const PictureConverter &convert)
{
    MakeRomResult result;
    if (book.BookName.isEmpty())
        return result;
    result.status = MakeRomResult::Status::NotMade;
    if (!Library::IsPlainBookName(book.BookName, &result.reason))
        return result;
    result.imagePath = library.CartridgeFilePath(book.BookName);

    const RomSourcesResult sources = LoadRomSources(library);
    if (!sources.ok) {
        result.reason = sources.reason;
        return result;
    }
    const RomBuild build = AssembleRom(book, sources.sources, convert);
    if (!build.ok) {
        result.reason = build.reason;
        return result;
    }
    if (!WriteFileAtomically(result.imagePath, build.image, &result.reason))
        return result;
    result.status = MakeRomResult::Status::Made;
    return result;
}

} // namespace lw
