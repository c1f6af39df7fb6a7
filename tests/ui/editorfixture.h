#pragma once

#include "model/book.h"
#include "model/library.h"
#include "platform/scripteddialogs.h"
#include "ui/editorcontext.h"
#include "ui/frmbooklist.h"
#include "ui/frmmain.h"
#include "ui/frmpage.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QTreeWidget;

namespace lw {

// The three windows on a library of their own in a temporary folder, started as the program
// starts them, with the dialogs answered from a script and the music rendered to no device.
class EditorTest : public ::testing::Test
{
protected:
    EditorTest();
    void SetUp() override;
    void TearDown() override;

    // A PNG of one colour in the temporary folder; gives its path.
    QString Picture(const QString &name, int width, int height, QColor colour = Qt::darkCyan);
    // Writes the book's file into the library's Page folder.
    void WriteBook(const Book &book);
    // Lists the books again and clicks the named one, as the author opens a book.
    void OpenBook(const QString &name);
    // A book "Story" of three 240 x 160 pages in red, green and blue; page 1 has a link to
    // page 3 at (10, 10, 50 x 20) and a text-only item, page 3 a link back to page 1.
    Book StoryBook();

    void ClickRow(QTreeWidget *list, int row);
    QStringList Row(QTreeWidget *list, int row) const;
    int SelectedRow(QTreeWidget *list) const;
    QStringList BookLines() const;

    frmMain &main() { return *mMain; }
    frmPage &preview() { return *mMain->pagePreview(); }
    frmBookList &bookList() { return *mMain->bookList(); }
    const Book &book() const { return mContext.document.book(); }
    BookDocument &document() { return mContext.document; }

    QTemporaryDir mDir;
    Library mLibrary;
    ScriptedDialogs mDialogs;
    EditorContext mContext;
    std::unique_ptr<frmMain> mMain;
};

} // namespace lw
