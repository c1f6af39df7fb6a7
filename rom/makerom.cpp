/*
 * Turns a book into a cartridge image in three layers. AssembleRom converts every picture once and
 * collects every error, warning and note, refusing the book if any error stops the build. Only
 * then does it give each distinct picture path its raster-area offset and write the image through
 * one RomWriter, into a buffer reserved at the size CartridgeImageBytes computes. AssembleBookRom
 * loads the library's resources first and reports CheckBook's findings when they cannot be loaded.
 * MakeRom adds the book-name check, the optional music and the atomic file write, carrying the
 * problem list through each step.
 */
#include "rom/makerom.h"

#include "engine/common/booklayout.h"
#include "model/library.h"
#include "platform/files.h"
#include "rom/checkbook.h"
#include "rom/encodings.h"
#include "rom/imagesize.h"
#include "rom/pageentry.h"
#include "rom/romproblems.h"

namespace lw {

namespace {

// Joins the text of only the problems that stop the build, one per line; warnings and notes stay
// out of the reason, so a list without errors gives an empty string.
QString ErrorLines(const QList<RomProblem> &problems)
{
    QStringList lines;
    for (const RomProblem &problem : problems) {
        if (problem.stopsBuild())
            lines.append(problem.text);
    }
    return lines.join(u'\n');
}

// A refused build: ok stays false and the image stays empty, while problems keeps the whole list,
// warnings and notes included, for the caller to show.
RomBuild Refuse(const QList<RomProblem> &problems)
{
    RomBuild build;
    build.reason = ErrorLines(problems);
    build.problems = problems;
    return build;
}

} // namespace

RomBuild AssembleRom(const Book &book, const RomSources &sources, const PictureConverter &convert)
{
    QList<RomProblem> problems;
    // While a resource is missing, the size check counts the layout's engine and glyph sizes; once
    // the sources pass, it counts their actual byte lengths.
    qsizetype resourceBytes = layout::EngineImageSize + layout::GlyphTableSize;
    if (const auto problem = FindResourceProblem(sources))
        problems.append(RomProblem{RomProblem::Severity::Error, *problem});
    else
        resourceBytes = sources.engineImage.size() + sources.glyphTable.size();

    // Every problem is named, not only the first, so the pictures are decoded in any case.
    const BookPictures pictures = ConvertBookPictures(book, sources.logoPaths, convert);
    problems += FindRomProblems(book, pictures, resourceBytes);
    // Any Error-severity problem stops here; warnings and notes alone let the build go on and come
    // back in build.problems.
    if (HasErrors(problems))
        return Refuse(problems);

    // The book passed every check, so from here on nothing fails. Each distinct path gets its
    // record's offset in the raster area in the order the paths first occur; then the image is
    // written once into a buffer of its final size.
    QList<const LogoPicture *> shown;
    // A Logo-folder file that is not a picture is left out of both the logo count and the logo
    // bytes; any other logo reaching here has passed the size check.
    for (const LogoPicture &logo : pictures.logos) {
        if (IsLogoPicture(logo))
            shown.append(&logo);
    }
    const QByteArray emptyRecord = EmptyRaster();
    QList<const QByteArray *> areaRecords;
    QHash<QString, int32_t> offsets; // exact path, letter case included -> its record
    qsizetype areaBytes = 0;
    RomChanges changes;
    changes.romOffsets.reserve(book.Pages.size());
    // Pages with the same exact path share one record: pages with paths a, b, a get offsets 0,
    // size of a's record, 0, and the area holds a's and b's records once each.
    for (const PageEntry &page : book.Pages) {
        if (const auto known = offsets.constFind(page.ImagePath); known != offsets.cend()) {
            changes.romOffsets.append(*known);
        } else {
            changes.romOffsets.append(int32_t(areaBytes));
            offsets.insert(page.ImagePath, changes.romOffsets.back());
            // Dereferenced without a check because ConvertBookPictures put every page path into
            // byPath.
            const PictureRaster &raster = *pictures.byPath.constFind(page.ImagePath);
            const bool converted = raster.status == PictureRaster::Status::Converted;
            // A picture that did not convert only warns (the page shows black), yet it still gets
            // a record, the 4-byte empty one, so later offsets match what CartridgeImageBytes
            // counts.
            areaRecords.append(converted ? &raster.record : &emptyRecord);
            areaBytes += areaRecords.back()->size();
        }
    }

    RomBuild build;
    // Reserving the final size up front means the appends below do not reallocate; the checks have
    // already held this size within the cartridge window.
    build.image.reserve(CartridgeImageBytes(book, pictures, resourceBytes));
    RomWriter out(build.image);
    out.AppendBytes(sources.engineImage);
    out.AppendBytes(sources.glyphTable);
    (void)out.Append16(shown.size(), "logo count");
    for (const LogoPicture *logo : shown)
        out.AppendBytes(QByteArrayView(logo->raster.record).sliced(layout::RasterHeaderBytes));
    (void)out.Append16(book.PageCount, "page count");
    for (int p = 0; p < book.Pages.size(); ++p) {
        const PageEntry &page = book.Pages[p];
        // AppendPageEntry returns each item's text as its text field holds it. A text that differs
        // was cut to fit, and its page and item indices are kept for the caller.
        const QStringList texts = AppendPageEntry(out, page, changes.romOffsets[p], book.PageCount);
        for (int i = 0; i < page.Hoters.size(); ++i) {
            if (texts[i] != page.Hoters[i].Text)
                changes.shortenedTexts.append(ShortenedText{p, i, texts[i]});
        }
    }
    // The raster area comes last, its records in the order their offsets were assigned, so each
    // offset counted from the area's start lands on its page's record.
    for (const QByteArray *record : areaRecords)
        out.AppendBytes(*record);
    // A writer failure is the one problem that can appear after the checks; it joins the list, and
    // the whole build is refused.
    if (out.failed()) {
        problems.append(RomProblem{RomProblem::Severity::Error, out.error()});
        return Refuse(problems);
    }
    build.ok = true;
    build.changes = std::move(changes);
    build.problems = std::move(problems);
    return build;
}

RomBuild AssembleBookRom(const Book &book, const Library &library, const PictureConverter &convert)
{
    const RomSourcesResult sources = LoadRomSources(library);
    if (!sources.ok) {
        // The check goes on past what is missing, so the author learns the book's own problems
        // too.
        return Refuse(CheckBook(book, library, convert));
    }
    return AssembleRom(book, sources.sources, convert);
}

MakeRomResult MakeRom(const Book &book, const Library &library, const PictureConverter &convert,
                      const RomOptions &options)
{
    MakeRomResult result;
    // With no book open, the result stays NoBook with no reason and no problems.
    if (book.BookName.isEmpty())
        return result;
    result.status = MakeRomResult::Status::NotMade;
    // The name is checked before any path is built from it; the reason IsPlainBookName fills
    // becomes the sole error.
    if (!Library::IsPlainBookName(book.BookName, &result.reason)) {
        result.problems.append(RomProblem{RomProblem::Severity::Error, result.reason});
        return result;
    }
    // Set before building, so a failed result still says where the image would have gone.
    result.imagePath = library.CartridgeFilePath(book.BookName);

    const RomBuild build = AssembleBookRom(book, library, convert);
    result.problems = build.problems;
    if (!build.ok) {
        result.reason = build.reason;
        return result;
    }
    // A copy, so the music appended below leaves build.image as it was.
    QByteArray image = build.image;
    // With no renderer the image is written as assembled. A music failure is put at the front of
    // the problem list, ahead of the build's warnings.
    if (options.music && !AddBookMusic(image, book, library, *options.music, &result.reason)) {
        result.problems.prepend(RomProblem{RomProblem::Severity::Error, result.reason});
        return result;
    }
    // The file is replaced whole or not at all, so a failure here leaves any earlier image
    // untouched.
    if (!WriteFileAtomically(result.imagePath, image, &result.reason)) {
        result.problems.prepend(RomProblem{RomProblem::Severity::Error, result.reason});
        return result;
    }
    result.status = MakeRomResult::Status::Made;
    // Changes are handed back only for a made image; a NotMade result keeps them empty.
    result.changes = build.changes;
    return result;
}

} // namespace lw
