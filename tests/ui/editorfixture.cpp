/*
 * Gives UI tests a main window over a library in a fresh temporary folder, with dialogs answered
 * from a script and MIDI rendered to a buffer. SetUp creates the library folders and loads the
 * window. Tests then write picture files and books, open a book by clicking its line in the book
 * list, and click or read rows of the window's tree lists. A book must be written before OpenBook,
 * which refreshes the list and expects exactly one matching line.
 */
#include "editorfixture.h"

#include "model/bookfile.h"
#include "tests/support/pictures.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace lw {

EditorTest::EditorTest()
    : mLibrary(mDir.path())
    , mContext(mLibrary, mDialogs, MidiSynth::Output::Buffer)
{}

void EditorTest::SetUp()
{
    ASSERT_TRUE(mDir.isValid());
    ASSERT_TRUE(mLibrary.EnsureFolders());
    mMain = std::make_unique<frmMain>(mContext);
    mMain->Load();
}

// The window is destroyed here, before the context, library and folder it was built on.
void EditorTest::TearDown()
{
    mMain.reset();
}

QString EditorTest::Picture(const QString &name, int width, int height, QColor colour)
{
    return test::SavePicture(test::SolidPicture(width, height, colour.rgb()), mDir.filePath(name),
                             "PNG");
}

void EditorTest::WriteBook(const Book &book)
{
    ASSERT_TRUE(SaveBook(book, mLibrary.BookFilePath(book.BookName)));
}

void EditorTest::OpenBook(const QString &name)
{
    ASSERT_TRUE(bookList().RefreshBookList());
    const QList<QListWidgetItem *> lines = bookList().lstBook->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(lines.size(), 1) << name.toStdString();
    QListWidget *list = bookList().lstBook;
    const QPoint at = list->visualItemRect(lines[0]).center();
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the line's
    // centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

Book EditorTest::StoryBook()
{
    Book story;
    story.BookName = QStringLiteral("Story");
    story.AddPage(Picture("red.png", 240, 160, Qt::red));
    story.AddPage(Picture("green.png", 240, 160, Qt::green));
    story.AddPage(Picture("blue.png", 240, 160, Qt::blue));
    story.AppendHoter(0, 10, 10, 50, 20, 3, QStringLiteral("255,255,0"), QStringLiteral("Go"));
    story.AppendHoter(0, 100, 100, 0, 0, 0, QStringLiteral("0,0,0"), QStringLiteral("Hi"));
    story.AppendHoter(2, 20, 120, 40, 16, 1, QStringLiteral("255,255,255"),
                      QStringLiteral("Back"));
    return story;
}

void EditorTest::ClickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    // In the first column: the whole row may reach past the visible part of the list.
    const QRect rect = list->visualItemRect(item);
    const QPoint at(rect.left() + 4, rect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList EditorTest::Row(QTreeWidget *list, int row) const
{
    QStringList texts;
    // A missing row gives an empty list rather than a failure.
    if (const QTreeWidgetItem *item = list->topLevelItem(row)) {
        for (int column = 0; column < list->columnCount(); ++column)
            texts.append(item->text(column));
    }
    return texts;
}

int EditorTest::SelectedRow(QTreeWidget *list) const
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Returns -1 when nothing is selected; with several items selected, the first in
    // selectedItems() counts.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

QStringList EditorTest::BookLines() const
{
    QStringList lines;
    const QListWidget *list = mMain->bookList()->lstBook;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

} // namespace lw
