/*
 * Gathers what every cartridge image needs besides the book, and checks it. LoadRomSources stops
 * at the first failure and records why in reason, leaving ok false: first a missing Logo or Book
 * folder, then a missing resource, then a failed logo listing. Only when all three succeed are the
 * resources copied in and each logo name joined to the Logo folder path. FindResourceProblem is a
 * separate check of the loaded resources against the layout and reads nothing from disk.
 */
#include "rom/romsources.h"

#include "engine/common/booklayout.h"
#include "model/library.h"
#include "platform/resources.h"

#include <QDir>
#include <QFileInfo>

namespace lw {

RomSourcesResult LoadRomSources(const Library &library)
{
    RomSourcesResult result;
    // Both folders are checked before any resource is loaded, so a missing folder is reported even
    // when a resource is missing too.
    for (const QString &folder : {library.logoFolder(), library.bookFolder()}) {
        if (!QFileInfo(folder).isDir()) {
            result.reason = QStringLiteral("the folder %1 does not exist").arg(folder);
            return result;
        }
    }
    const auto engineImage = LoadResource(QStringLiteral("MAIN"));
    const auto glyphTable = LoadResource(QStringLiteral("ZIMO"));
    if (!engineImage || !glyphTable) {
        // When both resources are missing, MAIN is the one named.
        result.reason = QStringLiteral("the resource %1 is missing")
                            .arg(engineImage ? QStringLiteral("ZIMO") : QStringLiteral("MAIN"));
        return result;
    }
    QStringList logoNames;
    // ListLogos writes its own reason into result.reason on failure; ok stays false.
    if (!library.ListLogos(&logoNames, &result.reason))
        return result;
    result.sources.engineImage = *engineImage;
    result.sources.glyphTable = *glyphTable;
    const QDir logoFolder(library.logoFolder());
    for (const QString &name : logoNames)
        result.sources.logoPaths.append(logoFolder.filePath(name));
    result.ok = true;
    return result;
}

std::optional<QString> FindResourceProblem(const RomSources &sources)
{
    if (sources.engineImage.size() != qsizetype(layout::EngineImageSize))
        return QStringLiteral("the engine image (resource MAIN) is %1 bytes instead of %2")
            .arg(sources.engineImage.size())
            .arg(layout::EngineImageSize);
    const QByteArray &table = sources.glyphTable;
    // The first four bytes are read little-endian: 10 00 00 00 gives a length of 16. The loop
    // stops at the table's end, so a shorter table never reads past it.
    uint32_t length = 0;
    for (int i = 0; i < 4 && i < table.size(); ++i)
        length |= uint32_t(uchar(table[i])) << (8 * i);
    // A 16-byte table whose first word is 16 passes. A 15-byte table whose word says 15 still
    // fails, because 15 % 4 is 3.
    if (table.size() < 4 || length != uint32_t(table.size()) || length % 4 != 0)
        return QStringLiteral("the glyph table (resource ZIMO) is damaged: %1 bytes, its length "
                              "word says %2")
            .arg(table.size())
            .arg(length);
    return std::nullopt;
}

} // namespace lw
