/*
 * Converts a list of picture paths in parallel, each distinct path once. ConvertPictures drops
 * duplicates, keeping first-occurrence order. The calling thread and up to hardware_concurrency
 * minus one helpers then pull indices from a shared atomic counter, each writing only its own slot
 * of a preallocated vector, and all are joined before the map is built. ConvertBookPictures feeds
 * it the logo paths and every page's picture path, then pairs each logo with its file name and
 * result.
 */
#include "rom/picturebatch.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lw {

QHash<QString, PictureRaster> ConvertPictures(const QStringList &paths,
                                              const PictureConverter &convert)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &path : paths) {
        if (!seen.contains(path)) {
            seen.insert(path);
            distinct.append(path);
        }
    }

    std::vector<PictureRaster> results(size_t(distinct.size()));
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        // next++ hands each index to exactly one thread, and a thread stops once the counter
        // passes the end.
        for (qsizetype i = next++; i < distinct.size(); i = next++) {
            PictureRaster &result = results[size_t(i)];
            try {
                result = convert(distinct[i]);
            } catch (...) {
                // An exception must not cross the thread; the picture counts as unreadable.
                result = PictureRaster{PictureRaster::Status::Unreadable, QSize(), EmptyRaster()};
            }
        }
    };
    // At least one thread and no more than the distinct paths; with no paths it is 0, no helper
    // starts, and work returns at once.
    const qsizetype threads =
        std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), distinct.size());
    std::vector<std::thread> helpers;
    for (qsizetype t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    // The calling thread works too, so a single path is converted without starting any thread.
    work();
    for (std::thread &helper : helpers)
        helper.join();

    QHash<QString, PictureRaster> byPath;
    byPath.reserve(distinct.size());
    for (qsizetype i = 0; i < distinct.size(); ++i)
        byPath.insert(distinct[i], std::move(results[size_t(i)]));
    return byPath;
}

BookPictures ConvertBookPictures(const Book &book, const QStringList &logoPaths,
                                 const PictureConverter &convert)
{
    QStringList paths = logoPaths;
    for (const PageEntry &page : book.Pages)
        paths.append(page.ImagePath);
    BookPictures pictures;
    pictures.byPath = ConvertPictures(paths, convert);
    for (const QString &path : logoPaths)
        pictures.logos.append(LogoPicture{QFileInfo(path).fileName(), pictures.byPath.value(path)});
    return pictures;
}

} // namespace lw
