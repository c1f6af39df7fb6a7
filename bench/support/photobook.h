#pragma once
// A library with a book of photo-like pictures for the benchmarks: every page its own 240 x 160
// PNG (smooth shading with grain, so the files are neither trivial to inflate nor pure noise)
// and four links.

#include "model/book.h"
#include "model/library.h"
#include "rom/romsources.h"

#include <QImage>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

namespace lw::bench {

struct PhotoBook
{
    explicit PhotoBook(int pages)
    {
        library.EnsureFolders();
        book.BookName = "bench";
        QRandomGenerator random(42);
        for (int p = 0; p < pages; ++p) {
            QImage image(240, 160, QImage::Format_RGB32);
            for (int y = 0; y < 160; ++y) {
                auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < 240; ++x) {
                    const int grain = int(random.bounded(24));
                    row[x] = qRgb((x + p * 3 + grain) & 255, (y * 2 + p + grain) & 255,
                                  (x + y + p * 7 + grain) & 255);
                }
            }
            const QString path = dir.filePath(QStringLiteral("page%1.png").arg(p));
            image.save(path);
            paths.append(path);
            book.AddPage(path);
            for (int i = 0; i < 4; ++i)
                book.AppendHoter(p, 10 + 50 * i, 20, 40, 12, (p + i) % pages + 1, "255,255,255",
                                 QStringLiteral("link %1 of page %2").arg(i).arg(p));
        }
        sources = LoadRomSources(library).sources;
    }

    QTemporaryDir dir;
    Library library{dir.path()};
    QStringList paths;
    Book book;
    RomSources sources;
};

} // namespace lw::bench
