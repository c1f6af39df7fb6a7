// Collecting a book's pictures into its library.
#include "model/book.h"
#include "model/collectpictures.h"
#include "model/library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lw {
namespace {

class CollectPicturesTest : public ::testing::Test
{
protected:
    // A file with these bytes at the path relative to the temporary folder; gives its path.
    QString file(const QString &relative, const QByteArray &bytes)
    {
        const QString path = mDir.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString collected(const char *name) const
    {
        return mLibrary.rootFolder() + QStringLiteral("/Pictures/Story/")
               + QString::fromUtf8(name);
    }

    QStringList folderFiles() const
    {
        QStringList names = QDir(collected("")).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    QTemporaryDir mDir;
    Library mLibrary{mDir.filePath("library")};
};

TEST_F(CollectPicturesTest, NamesKeptClashesRenamedIdenticalOnceMissingReported)
{
    // A picture the author had collected by hand, with bytes of its own.
    file("library/Pictures/Story/d", "old d");
    file("library/Pictures/Story/kept.png", "kept");

    const struct
    {
        QString source;
        const char *expected; // file name in the folder; nullptr: the path stays as it was
        const char *problem;  // part of the problem reported for the page; nullptr: none
    } pages[] = {
        {file("one/a.png", "A"), "a.png", nullptr},               // name kept
        {file("two/a.png", "B"), "a-2.png", nullptr},             // clash renamed
        {mDir.filePath("one/a.png"), "a.png", nullptr},           // the same file once
        {file("three/c.png", "A"), "a.png", nullptr},             // the same bytes once
        {mDir.filePath("nowhere/x.png"), nullptr, "is missing"},  // never invented
        {file("four/d", "D"), "d-2", nullptr},                    // clash, no suffix
        {file("five/a.png", "E"), "a-3.png", nullptr},            // second clash
        {file("six/b.tar.png", "F"), "b.tar.png", nullptr},       // dotted names kept
        {collected("kept.png"), nullptr, nullptr},                // already in the folder
        {QString(), nullptr, "has no picture"},
    };
    Book book;
    book.BookName = QStringLiteral("Story");
    for (const auto &page : pages)
        book.AddPage(page.source);
    const Book before = book;

    const CollectedPictures result = CollectPictures(book, mLibrary);
    EXPECT_EQ(book, before);
    EXPECT_EQ(result.folder, collected("").chopped(1));
    ASSERT_EQ(result.picturePaths.size(), std::size(pages));
    QList<int> changed;
    for (int i = 0; i < int(std::size(pages)); ++i) {
        SCOPED_TRACE(i + 1);
        const auto &page = pages[i];
        EXPECT_EQ(result.picturePaths[i],
                  page.expected ? collected(page.expected) : page.source);
        if (page.expected) {
            EXPECT_EQ(read(result.picturePaths[i]), read(page.source));
        }
        if (result.picturePaths[i] != page.source)
            changed.append(i);
        // "page 1: ..." or "page 1 has ...", never "page 10".
        const QString where = QStringLiteral("page %1").arg(i + 1);
        QStringList reported;
        for (const QString &problem : result.problems) {
            if (problem.startsWith(where + ':') || problem.startsWith(where + ' '))
                reported.append(problem);
        }
        ASSERT_EQ(reported.size(), page.problem ? 1 : 0);
        if (page.problem) {
            EXPECT_TRUE(reported.front().contains(QLatin1StringView(page.problem)));
        }
    }
    EXPECT_EQ(result.changedPages(book), changed);
    EXPECT_EQ(result.problems.size(), 2);
    EXPECT_EQ(result.copied,
              QStringList({collected("a.png"), collected("a-2.png"), collected("d-2"),
                           collected("a-3.png"), collected("b.tar.png")}));
    // Only the copies and what was there: no temporary file left behind.
    EXPECT_EQ(folderFiles(), QStringList({"a-2.png", "a-3.png", "a.png", "b.tar.png", "d",
                                          "d-2", "kept.png"}));
    EXPECT_EQ(read(collected("d")), "old d");

    // Collecting again, once the pages point at the copies, copies nothing and changes nothing.
    for (const int page : result.changedPages(book))
        book.SetPagePicture(page, result.picturePaths[page]);
    const CollectedPictures again = CollectPictures(book, mLibrary);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_TRUE(again.changedPages(book).isEmpty());
    EXPECT_EQ(again.problems.size(), 2);
}

TEST_F(CollectPicturesTest, AMovedLibraryFindsItsCollectedPicturesAgain)
{
    Book book;
    book.BookName = QStringLiteral("Story");
    book.AddPage(file("one/a.png", "A"));
    book.AddPage(file("elsewhere/b.png", "B"));
    const CollectedPictures first = CollectPictures(book, mLibrary);
    for (const int page : first.changedPages(book))
        book.SetPagePicture(page, first.picturePaths[page]);

    // The library moves; the pictures outside it are gone, its own copies came along.
    ASSERT_TRUE(QDir().rename(mLibrary.rootFolder(), mDir.filePath("moved")));
    ASSERT_TRUE(QDir(mDir.filePath("one")).removeRecursively());
    ASSERT_TRUE(QDir(mDir.filePath("elsewhere")).removeRecursively());
    const Library moved(mDir.filePath("moved"));
    const CollectedPictures again = CollectPictures(book, moved);
    EXPECT_TRUE(again.problems.isEmpty()) << again.problems.join('\n').toStdString();
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(again.picturePaths, QStringList({mDir.filePath("moved/Pictures/Story/a.png"),
                                               mDir.filePath("moved/Pictures/Story/b.png")}));
}

TEST_F(CollectPicturesTest, BooksWithoutAPlainNameOrFolderCollectNothing)
{
    Book book;
    book.AddPage(file("one/a.png", "A"));
    for (const char *name : {"", "../escape", ".hidden"}) {
        book.BookName = QString::fromUtf8(name);
        const CollectedPictures result = CollectPictures(book, mLibrary);
        EXPECT_EQ(result.picturePaths, QStringList({book.Pages[0].ImagePath})) << name;
        EXPECT_EQ(result.problems.size(), 1) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(mLibrary.rootFolder()));

    book.BookName = QStringLiteral("Story");
    file("library/Pictures/Story", "a file, not a folder");
    const CollectedPictures result = CollectPictures(book, mLibrary);
    EXPECT_TRUE(result.copied.isEmpty());
    EXPECT_EQ(result.problems.size(), 1);
    EXPECT_TRUE(result.changedPages(book).isEmpty());
}

} // namespace
} // namespace lw
