/*
 * Tests BookDocument's editing commands on a three-page sample book. Each parameterized command
 * must change the serialized book and push exactly one undo step. Undo and redo must then restore
 * the bytes, the model and the selection exactly. Further tests cover the modified flag around
 * saves and recovery copies, resets that clear history, and build offsets that set ROM positions
 * without an undo step. They also cover clamping of selections and commands aimed outside the book
 * that do nothing.
 */
#include "model/bookfile.h"
#include "model/document/bookdocument.h"
#include "model/romchanges.h"

#include "bookprinter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace lw {
namespace {

// Two pages with items, a link from page 1 to page 2 and back, and a damaged-looking page 3
// whose spare fields must survive every command untouched.
Book SampleBook()
{
    Book book;
    book.BookName = QStringLiteral("sample");
    book.AddPage(QStringLiteral("/pictures/a.png"));
    book.AddPage(QStringLiteral("/pictures/b.png"));
    book.AddPage(QStringLiteral("/pictures/c.png"));
    book.Pages[2].PageSpare1 = 7;
    book.Pages[2].PageSpare2 = -3;
    book.AppendHoter(0, 10, 10, 50, 20, 2, QStringLiteral("255,0,0"), QStringLiteral("to two"));
    book.AppendHoter(0, 0, 100, 0, 0, 0, QStringLiteral("0,0,0"), QStringLiteral("text"));
    // An item with an empty color string also has to round-trip.
    book.AppendHoter(1, 5, 5, 30, 12, 1, QString(), QStringLiteral("back"));
    return book;
}

// One parameter case: name becomes the test suffix, and selectionAfter is expected after both
// apply and redo.
struct CommandCase
{
    const char *name;
    std::function<void(BookDocument &)> apply;
    Selection selectionAfter;
    Selection start{1, 0}; // the editor's commands act on the selected page and item
};

class Commands : public ::testing::TestWithParam<CommandCase>
{};

// Apply, undo, redo: the book file's bytes before and after the command come back exactly,
// and so does the selection.
TEST_P(Commands, UndoGivesBackTheBookBeforeAndRedoTheBookAfter)
{
    BookDocument document;
    document.resetBook(SampleBook());
    document.setSelection(GetParam().start);
    // Comparing serialized bytes as well as models catches an undo that restores equal values but
    // writes a different file.
    const QByteArray before = BookToBytes(document.book());
    const Book modelBefore = document.book();

    GetParam().apply(document);
    const QByteArray after = BookToBytes(document.book());
    const Book modelAfter = document.book();
    ASSERT_NE(after, before) << "the command changed nothing";
    EXPECT_EQ(document.selection(), GetParam().selectionAfter);
    EXPECT_EQ(document.undoStack()->count(), 1) << "one command per action";
    EXPECT_TRUE(document.isModified());

    document.undoStack()->undo();
    EXPECT_EQ(BookToBytes(document.book()), before);
    EXPECT_EQ(document.book(), modelBefore);
    EXPECT_EQ(document.selection(), GetParam().start);
    // Undo back to the clean index clears the modified flag without any save.
    EXPECT_FALSE(document.isModified());

    document.undoStack()->redo();
    EXPECT_EQ(BookToBytes(document.book()), after);
    EXPECT_EQ(document.book(), modelAfter);
    EXPECT_EQ(document.selection(), GetParam().selectionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, Commands,
    ::testing::Values(
        CommandCase{"AddPage", [](BookDocument &d) { d.addPage(QStringLiteral("/p/new.png")); },
                    Selection{3, -1}},
        CommandCase{"SetPagePicture",
                    [](BookDocument &d) { d.setPagePicture(1, QStringLiteral("/p/other.png")); },
                    Selection{1, 0}},
        CommandCase{"DeletePage", [](BookDocument &d) { d.deletePage(0); }, Selection{0, 0},
                    Selection{0, 1}},
        CommandCase{"DeleteLastPage", [](BookDocument &d) { d.deletePage(2); },
                    Selection{1, 0}, Selection{2, -1}},
        CommandCase{"SetMidiId", [](BookDocument &d) { d.setMidiId(1, 7); }, Selection{1, 0}},
        CommandCase{"AddBlankItem", [](BookDocument &d) { d.addBlankItem(1); },
                    Selection{1, 1}},
        CommandCase{"EditItem",
                    [](BookDocument &d) {
                        // Edits item 1 of page 0, replacing size, link, color and text. The case
                        // starts and ends with that item selected.
                        d.editItem(0, 1,
                                   HoterEntry{1, 2, 3, 4, 2, QStringLiteral("1,2,3"),
                                              QStringLiteral("edited")});
                    },
                    Selection{0, 1}, Selection{0, 1}},
        CommandCase{"DeleteItem", [](BookDocument &d) { d.deleteItem(0, 0); }, Selection{0, 0},
                    Selection{0, 0}},
        CommandCase{"DeleteOnlyItem", [](BookDocument &d) { d.deleteItem(1, 0); },
                    Selection{1, -1}},
        CommandCase{"TextBlock",
                    [](BookDocument &d) {
                        // Page 1 already holds one item ("back"), so the first appended item lands
                        // at index 1, the selection afterwards.
                        d.appendItems(1, {HoterEntry{0, 30, 0, 0, 0, {}, QStringLiteral("one")},
                                          HoterEntry{0, 56, 0, 0, 0, {}, QStringLiteral("two")}});
                    },
                    Selection{1, 1}},
        CommandCase{"ShortenTexts",
                    [](BookDocument &d) {
                        // A change holding only a shortened text must be undoable, unlike the
                        // offsets-only change in BuildOffsetsAreNoEdit.
                        d.applyBuildChanges(
                            RomChanges{{}, {ShortenedText{0, 0, QStringLiteral("to")}}});
                    },
                    Selection{1, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BookDocument, UndoOfAPageDeletionBringsBackItsItemsAndEveryLink)
{
    BookDocument document;
    document.resetBook(SampleBook());
    const Book before = document.book();
    document.deletePage(1);
    ASSERT_EQ(document.book().PageCount, 2);
    document.undoStack()->undo();
    EXPECT_EQ(document.book(), before);
    // Both link directions are checked: page 1's item back to 1 and page 0's item to 2.
    EXPECT_EQ(document.book().Pages[1].Hoters[0].NextPageID, 1);
    EXPECT_EQ(document.book().Pages[0].Hoters[0].NextPageID, 2);
}

TEST(BookDocument, SavedStateFollowsSaveUndoAndRedo)
{
    BookDocument document;
    document.resetBook(SampleBook());
    QSignalSpy changes(&document, &BookDocument::changed);
    // Counts only ModifiedChanged events. The four flips are setMidiId to true, save to false,
    // undo to true and redo to false.
    auto modifiedAnnouncements = [&changes] {
        int n = 0;
        for (const QList<QVariant> &args : changes)
            n += args[0].value<ChangeEvent>().kind == ChangeEvent::Kind::ModifiedChanged;
        return n;
    };
    EXPECT_FALSE(document.isModified());
    document.setMidiId(0, 3);
    EXPECT_TRUE(document.isModified());
    document.markSaved();
    EXPECT_FALSE(document.isModified());
    document.undoStack()->undo(); // back behind the save: the file holds something else
    EXPECT_TRUE(document.isModified());
    document.undoStack()->redo();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(modifiedAnnouncements(), 4);
}

TEST(BookDocument, AnotherBookClearsTheHistory)
{
    BookDocument document;
    document.resetBook(SampleBook());
    document.addBlankItem(0);
    // Resetting to another book empties the undo stack, clears modified and resets the selection.
    document.resetBook(Book());
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.selection(), Selection{});
    // A restored recovery copy differs from its file although it has no history.
    document.resetBook(SampleBook(), true);
    EXPECT_TRUE(document.isModified());
    document.markSaved();
    EXPECT_FALSE(document.isModified());
}

TEST(BookDocument, BuildOffsetsAreNoEdit)
{
    BookDocument document;
    document.resetBook(SampleBook());
    document.applyBuildChanges(RomChanges{{0, 100, 200}, {}});
    // The offset list maps by page index: {0, 100, 200} gives page 1 the value 100.
    EXPECT_EQ(document.book().Pages[1].RomOffset, 100);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.undoStack()->count(), 0);
}

TEST(BookDocument, SelectionStaysInsideTheBook)
{
    BookDocument document;
    document.resetBook(SampleBook());
    EXPECT_EQ(document.selection(), (Selection{0, 0}));
    document.setSelection(Selection{2, 5}); // page 3 has no items
    // An item beyond an empty page becomes -1, and a page beyond the book gives the empty
    // selection.
    EXPECT_EQ(document.selection(), (Selection{2, -1}));
    document.setSelection(Selection{9, 0});
    EXPECT_EQ(document.selection(), Selection{});
    document.selectPage(0);
    document.selectItem(4); // no such item: unchanged
    EXPECT_EQ(document.selection(), (Selection{0, 0}));
}

TEST(BookDocument, CommandsOnPositionsOutsideTheBookDoNothing)
{
    BookDocument document;
    document.resetBook(SampleBook());
    const Book before = document.book();
    // Page index 3 does not exist, page 2 has no item 0, and an empty append adds nothing, so none
    // of these pushes a step.
    document.deletePage(3);
    document.setMidiId(-1, 1);
    document.editItem(1, 4, HoterEntry{});
    document.deleteItem(2, 0);
    document.appendItems(0, {});
    EXPECT_EQ(document.book(), before);
    EXPECT_EQ(document.undoStack()->count(), 0);
}

} // namespace
} // namespace lw
