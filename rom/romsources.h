#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lw {

class Library;

// What goes into every cartridge image besides the book.
struct RomSources
{
    QByteArray engineImage; // resource MAIN
    QByteArray glyphTable;  // resource ZIMO
    QStringList logoPaths;  // the files of the Logo folder, in listing order
};

// The resources and the Logo folder listing of a library, or why they cannot be had
// (a missing Logo or Book folder, a missing resource).
struct RomSourcesResult
{
    bool ok = false;
    QString reason;
    RomSources sources;
};
RomSourcesResult LoadRomSources(const Library &library);

// The engine must be exactly as long as the address it reads the glyph table from assumes, and
// the glyph table's first word must be its own length, a multiple of 4.
std::optional<QString> FindResourceProblem(const RomSources &sources);

} // namespace lw
