#include "rom/makerom.h"

#include "engine/common/booklayout.h"
#include "model/library.h"
#include "platform/files.h"
#include "rom/encodings.h"
#include "rom/pageentry.h"
#include "rom/romproblems.h"

namespace lw {

namespace {

RomBuild Refuse(const QString &reason)
{
    return RomBuild{false, reason, {}};
}

} // namespace

RomBuild AssembleRom(const Book &book, const RomSources &sources, const PictureConverter &convert)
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
    RomChanges changes;
    changes.romOffsets.reserve(book.Pages.size());
    for (const PageEntry &page : book.Pages) {
        if (const auto known = offsets.constFind(page.ImagePath); known != offsets.cend()) {
            changes.romOffsets.append(*known);
        } else {
            changes.romOffsets.append(int32_t(areaBytes));
            offsets.insert(page.ImagePath, changes.romOffsets.back());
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
    for (int p = 0; p < book.Pages.size(); ++p) {
        const PageEntry &page = book.Pages[p];
        const QStringList texts = AppendPageEntry(out, page, changes.romOffsets[p]);
        for (int i = 0; i < page.Hoters.size(); ++i) {
            if (texts[i] != page.Hoters[i].Text)
                changes.shortenedTexts.append(ShortenedText{p, i, texts[i]});
        }
    }
    for (const QByteArray *record : areaRecords)
        out.AppendBytes(*record);
    if (out.failed())
        return Refuse(out.error());
    build.ok = true;
    build.changes = std::move(changes);
    return build;
}

RomBuild AssembleBookRom(const Book &book, const Library &library, const PictureConverter &convert)
{
    const RomSourcesResult sources = LoadRomSources(library);
    if (!sources.ok)
        return Refuse(sources.reason);
    return AssembleRom(book, sources.sources, convert);
}

MakeRomResult MakeRom(const Book &book, const Library &library, const PictureConverter &convert,
                      const RomOptions &options)
{
    MakeRomResult result;
    if (book.BookName.isEmpty())
        return result;
    result.status = MakeRomResult::Status::NotMade;
    if (!Library::IsPlainBookName(book.BookName, &result.reason))
        return result;
    result.imagePath = library.CartridgeFilePath(book.BookName);

    const RomBuild build = AssembleBookRom(book, library, convert);
    if (!build.ok) {
        result.reason = build.reason;
        return result;
    }
    QByteArray image = build.image;
    if (options.music && !AddBookMusic(image, book, library, *options.music, &result.reason))
        return result;
    if (!WriteFileAtomically(result.imagePath, image, &result.reason))
        return result;
    result.status = MakeRomResult::Status::Made;
    result.changes = build.changes;
    return result;
}

} // namespace lw
