// The page command "Del " when links of other pages point at the page or past it: the question,
// its three answers, the links page by page afterwards, and undo of each.
#include "editorfixture.h"

#include <QFileInfo>
#include <QTreeWidget>
#include <QUndoStack>

#include <optional>

namespace lw {
namespace {

// Pages 1 to 4; page 1 links to pages 2, 3 and 4, page 4 back to page 1 and to page 2, and
// page 3 has a text-only item naming page 4.
class DeletePageTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Book book;
        book.BookName = QStringLiteral("Links");
        for (const char *name : {"a.png", "b.png", "c.png", "d.png"})
            book.AddPage(Picture(QLatin1String(name), 40, 30));
        book.AppendHoter(0, 0, 0, 5, 5, 2, "0,0,0", "to 2");
        book.AppendHoter(0, 0, 5, 5, 5, 3, "0,0,0", "to 3");
        book.AppendHoter(0, 0, 10, 5, 5, 4, "0,0,0", "to 4");
        book.AppendHoter(2, 0, 0, 0, 0, 4, "0,0,0", "names 4");
        book.AppendHoter(3, 0, 0, 5, 5, 1, "0,0,0", "back to 1");
        book.AppendHoter(3, 0, 5, 5, 5, 2, "0,0,0", "to 2 as well");
        WriteBook(book);
        OpenBook("Links");
        mBefore = this->book();
    }

    // The NextPageID of every item, page by page.
    QList<QList<int32_t>> Targets() const
    {
        QList<QList<int32_t>> pages;
        for (const PageEntry &page : book().Pages) {
            QList<int32_t> targets;
            for (const HoterEntry &item : page.Hoters)
                targets.append(item.NextPageID);
            pages.append(targets);
        }
        return pages;
    }
    QStringList Pictures() const
    {
        QStringList names;
        for (const PageEntry &page : book().Pages)
            names.append(QFileInfo(page.ImagePath).fileName());
        return names;
    }
    void DeletePage(int row, std::optional<Dialogs::Answer> answer)
    {
        ClickRow(main().ltvPage, row);
        if (answer)
            mDialogs.AnswerMessage(*answer);
        main().cmdPage_Click(2);
    }

    Book mBefore;
};

TEST_F(DeletePageTest, QuestionCountsTheLinksThatWouldLeadElsewhere)
{
    DeletePage(1, std::nullopt); // no answer: the box is closed
    ASSERT_EQ(mDialogs.calls().size(), 1);
    const ScriptedDialogs::Call &question = mDialogs.calls()[0];
    EXPECT_EQ(question.buttons, Dialogs::Buttons::KeepLinksDeleteCancel);
    // To 2, 3, 4 from page 1, the text naming 4 on page 3, and "to 2 as well" on page 4.
    EXPECT_EQ(question.prompt, QStringLiteral("删除第2页后，有5个链接会指向与原来不同的页。"));
    EXPECT_TRUE(question.detail.contains(QStringLiteral("第1页第1项、第4页第2项")))
        << question.detail.toStdString();
    EXPECT_EQ(book(), mBefore); // cancelled
    EXPECT_EQ(document().undoStack()->count(), 0);
}

TEST_F(DeletePageTest, KeepLinksRenumbersLinksToLaterPagesAndUndoes)
{
    DeletePage(1, Dialogs::Answer::KeepLinks);
    EXPECT_EQ(Pictures(), QStringList({"a.png", "c.png", "d.png"}));
    // Page 1: "to 2" stays (listed), "to 3" and "to 4" follow their pages; the text on old
    // page 3 names old page 4 as 3; old page 4 keeps its way back and its link to 2 stays.
    EXPECT_EQ(Targets(), (QList<QList<int32_t>>{{2, 2, 3}, {3}, {1, 2}}));
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 3);
    EXPECT_EQ(main().ltvHoter->topLevelItem(0)->text(0), QStringLiteral("3")); // page 2 now
    EXPECT_TRUE(document().isModified());

    document().undoStack()->undo();
    EXPECT_EQ(book(), mBefore);
    EXPECT_EQ(main().ltvPage->topLevelItemCount(), 4);
    document().undoStack()->redo();
    EXPECT_EQ(Targets(), (QList<QList<int32_t>>{{2, 2, 3}, {3}, {1, 2}}));
}

TEST_F(DeletePageTest, DeleteKeepsEveryNumberAsItIsAndUndoes)
{
    DeletePage(1, Dialogs::Answer::Delete);
    EXPECT_EQ(Pictures(), QStringList({"a.png", "c.png", "d.png"}));
    EXPECT_EQ(Targets(), (QList<QList<int32_t>>{{2, 3, 4}, {4}, {1, 2}}));
    document().undoStack()->undo();
    EXPECT_EQ(book(), mBefore);
}

TEST_F(DeletePageTest, CancelChangesNothing)
{
    DeletePage(2, Dialogs::Answer::Cancel);
    EXPECT_EQ(mDialogs.calls().size(), 1);
    EXPECT_EQ(book(), mBefore);
    EXPECT_FALSE(document().isModified());
}

TEST_F(DeletePageTest, NoQuestionWithoutLinksAtOrPastThePage)
{
    // Page 1's "to 4" and the text naming 4 would lead elsewhere; without them nothing does.
    document().deleteItem(0, 2);
    document().deleteItem(2, 0);
    mDialogs.clearCalls();
    DeletePage(3, std::nullopt);
    EXPECT_TRUE(mDialogs.calls().isEmpty());
    EXPECT_EQ(Pictures(), QStringList({"a.png", "b.png", "c.png"}));
    EXPECT_EQ(Targets(), (QList<QList<int32_t>>{{2, 3}, {}, {}}));
}

} // namespace
} // namespace lw
