/*
 * Gathers every build problem for a book: failures to load resources come first, then the problems
 * found in the converted pictures and in the image size.
 */
#include "rom/checkbook.h"

#include "engine/common/booklayout.h"
#include "rom/romsources.h"

namespace lw {

QList<RomProblem> CheckBook(const Book &book, const Library &library,
                            const PictureConverter &convert)
{
    QList<RomProblem> problems;
    const RomSourcesResult loaded = LoadRomSources(library);
    // Starts from the layout's fixed resource sizes. Only resources that load without problems
    // replace them with their real sizes, so the size check runs either way.
    qsizetype resourceBytes = layout::EngineImageSize + layout::GlyphTableSize;
    if (!loaded.ok) {
        problems.append(RomProblem{RomProblem::Severity::Error, loaded.reason});
    } else if (const auto problem = FindResourceProblem(loaded.sources)) {
        problems.append(RomProblem{RomProblem::Severity::Error, *problem});
    } else {
        resourceBytes = loaded.sources.engineImage.size() + loaded.sources.glyphTable.size();
    }
    const BookPictures pictures = ConvertBookPictures(book, loaded.sources.logoPaths, convert);
    problems += FindRomProblems(book, pictures, resourceBytes);
    return problems;
}

} // namespace lw
