/*
 * Copies each page's picture into the book's folder under the library's Pictures folder and
 * reports the path each page should take. CollectPictures walks the pages in order. It handles
 * empty, missing and already-collected pictures itself and hands the rest to one Collector. That
 * Collector keeps its maps across all pages: mBySource means one source file is read once, and
 * mByDigest means identical bytes, whether already in the folder or from an earlier page, end up
 * in one file. The folder is created and scanned only when the first copy is needed, and
 * changedPages later compares the resulting paths with the book.
 */
#include "model/collectpictures.h"

#include "model/book.h"
#include "model/library.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace lw {

namespace {

// SHA-256 of the whole file: two pictures count as the same exactly when their digests match.
QByteArray Digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The n-th name for a picture: the name itself, then "stem-2.suffix", "stem-3.suffix", ...
QString CandidateName(const QFileInfo &source, int n)
{
    // Example: for "cat.png", n = 1 gives "cat.png" and n = 3 gives "cat-3.png"; for "README" with
    // no suffix, n = 2 gives "README-2".
    if (n == 1)
        return source.fileName();
    const QString suffix = source.suffix();
    // suffix() is only the part after the last dot, so "a.tar.gz" keeps "a.tar" as its stem; the
    // extra 1 removes the dot.
    const QString stem = source.fileName().chopped(suffix.isEmpty() ? 0 : suffix.size() + 1);
    return suffix.isEmpty() ? QStringLiteral("%1-%2").arg(stem).arg(n)
                            : QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix);
}

class Collector
{
public:
    explicit Collector(const QString &folder)
        : mFolder(folder)
    {}

    // The collected path for the picture, or an empty text with *why set.
    QString collect(const QString &source, QString *why)
    {
        const QFileInfo info(source);
        // Resolving links and ".." lets two spellings of one file share a single mBySource entry.
        const QString canonical = info.canonicalFilePath();
        if (const auto known = mBySource.constFind(canonical); known != mBySource.cend())
            return *known;
        // The folder is scanned before the digest lookup, so bytes already on disk are found
        // instead of copied again.
        if (!prepareFolder(why))
            return QString();
        const std::optional<QByteArray> bytes = ReadFileBytes(source, why);
        if (!bytes)
            return QString();
        const QByteArray digest = Digest(*bytes);
        QString path = mByDigest.value(digest);
        for (int n = 1; path.isEmpty(); ++n) {
            const QString candidate = mFolder + QLatin1Char('/') + CandidateName(info, n);
            // exists() follows links and is false for a dangling one, so symlinks are checked on
            // their own to avoid writing through them.
            if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
                continue; // taken by other bytes: the same bytes were found by the digest
            // On failure `why` is left set for the caller and only this picture is given up; later
            // pages still try.
            if (!WriteNewFileAtomically(candidate, *bytes, why))
                return QString();
            mCopied.append(candidate);
            path = candidate;
        }
        // Both maps are filled so a later page with the same source, or other files with the same
        // bytes, reuse this path without another copy.
        mByDigest.insert(digest, path);
        mBySource.insert(canonical, path);
        return path;
    }

    const QStringList &copied() const { return mCopied; }

private:
    // Made on the first copy; the pictures already there are known by their bytes.
    bool prepareFolder(QString *why)
    {
        if (mPrepared)
            return true;
        if (!QDir().mkpath(mFolder)) {
            *why = QStringLiteral("cannot create the folder %1").arg(mFolder);
            return false;
        }
        // Symlinks and files that cannot be read are left out of the index, so their bytes never
        // match.
        for (const QFileInfo &entry : QDir(mFolder).entryInfoList(QDir::Files)) {
            if (!entry.isFile() || entry.isSymLink())
                continue;
            if (const std::optional<QByteArray> bytes = ReadFileBytes(entry.filePath()))
                mByDigest.insert(Digest(*bytes), entry.absoluteFilePath());
        }
        // Set only after success, so a failed mkpath is tried again for the next picture.
        mPrepared = true;
        return true;
    }

    QString mFolder;
    bool mPrepared = false;
    QHash<QString, QString> mBySource;    // canonical source path -> collected path
    QHash<QByteArray, QString> mByDigest; // bytes in the folder -> their path
    QStringList mCopied;
};

QString Where(int page)
{
    // Pages are reported counted from 1.
    return QStringLiteral("page %1").arg(page + 1);
}

} // namespace

QList<int> CollectedPictures::changedPages(const Book &book) const
{
    QList<int> pages;
    // Bounded by both lists, so pages past the end of either are never reported.
    for (int i = 0; i < book.Pages.size() && i < picturePaths.size(); ++i) {
        if (picturePaths[i] != book.Pages[i].ImagePath)
            pages.append(i);
    }
    return pages;
}

CollectedPictures CollectPictures(const Book &book, const Library &library)
{
    CollectedPictures result;
    for (const PageEntry &page : book.Pages)
        result.picturePaths.append(page.ImagePath);
    QString why;
    // The book name becomes a folder name, so it must pass the library's check; on failure every
    // page keeps its path.
    if (!Library::IsPlainBookName(book.BookName, &why)) {
        result.problems.append(why);
        return result;
    }
    result.folder = library.rootFolder() + QStringLiteral("/Pictures/") + book.BookName;
    const QFileInfo folderInfo(result.folder);
    // A plain file in the folder's place would make every copy fail, so nothing is tried.
    if (folderInfo.exists() && !folderInfo.isDir()) {
        result.problems.append(QStringLiteral("%1 is not a folder").arg(result.folder));
        return result;
    }

    Collector collector(result.folder);
    for (int i = 0; i < book.Pages.size(); ++i) {
        const QString &source = book.Pages[i].ImagePath;
        if (source.isEmpty()) {
            result.problems.append(QStringLiteral("%1 has no picture").arg(Where(i)));
            continue;
        }
        const QFileInfo info(source);
        if (!info.isFile()) {
            // Collected before, in this library's earlier place: the copy is here by that name.
            const QString moved = result.folder + QLatin1Char('/') + info.fileName();
            if (QFileInfo(info.path()).fileName() == book.BookName
                && QFileInfo(QFileInfo(info.path()).path()).fileName()
                       == QLatin1StringView("Pictures")
                && QFileInfo(moved).isFile()) {
                result.picturePaths[i] = moved;
            } else {
                result.problems.append(
                    QStringLiteral("%1: the picture \"%2\" is missing").arg(Where(i), source));
            }
            continue;
        }
        // Compared canonically so a link or ".." into the folder is still recognised and no file
        // is copied onto itself.
        if (folderInfo.isDir() && info.canonicalPath() == folderInfo.canonicalFilePath())
            continue; // collected already
        const QString collected = collector.collect(source, &why);
        if (collected.isEmpty())
            result.problems.append(QStringLiteral("%1: %2").arg(Where(i), why));
        else
            result.picturePaths[i] = collected;
    }
    // Only files newly written here, in the order they were written.
    result.copied = collector.copied();
    return result;
}

} // namespace lw
