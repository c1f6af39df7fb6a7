/*
 * Runs the book list window. It lists the library's books, opens the clicked one into the shared
 * document after offering any recovery copy, and drives New, Del, Save and MakeROM from its four
 * buttons. Every path that replaces or closes the open book first calls ResolveUnsavedChanges and
 * stops when that is cancelled. mFilling is set around changes the code makes to the list itself,
 * so that currentRowChanged does not take them for a click. The Save button's font and tooltip
 * follow the document's ModifiedChanged events.
 */
#include "ui/frmbooklist.h"

#include "model/bookfile.h"
#include "media/tunecache.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "ui/buttonarray.h"
#include "ui/endprogram.h"
#include "ui/sidewindow.h"
#include "ui/tooltiptexts.h"
#include "ui/frmmain.h"
#include "ui/twips.h"
#include "ui/unsavedchanges.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QListWidget>

namespace lw {

frmBookList::frmBookList(frmMain &owner)
    : QWidget(&owner, SideWindowFlags)
    , mOwner(owner)
{
    setWindowTitle(QStringLiteral("BookFile"));
    lstBook = new QListWidget(this);
    lstBook->setObjectName(QStringLiteral("lstBook"));
    lstBook->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdBookList = MakeButtonArray(this, "cmdBookList",
                                  {QStringLiteral("New "), QStringLiteral("Del "),
                                   QStringLiteral("Save"), QStringLiteral("MakeROM")});
    connect(cmdBookList, &QButtonGroup::idClicked, this, &frmBookList::cmdBookList_Click);
    connect(lstBook, &QListWidget::itemClicked, this, &frmBookList::lstBook_Click);
    // Only ModifiedChanged events update the Save button; other kinds of change are ignored here.
    connect(&owner.document(), &BookDocument::changed, this, [this](const ChangeEvent &event) {
        if (event.kind == ChangeEvent::Kind::ModifiedChanged)
            ShowModified(mOwner.document().isModified());
    });
    // A line chosen with the keyboard counts as a click; a mouse click is seen on its release.
    connect(lstBook, &QListWidget::currentRowChanged, this, [this] {
        // mFilling shuts out the refills and re-highlighting done by this class. Without it,
        // refilling the list or restoring the highlight would open a book.
        if (!mFilling && QApplication::mouseButtons() == Qt::NoButton)
            lstBook_Click();
    });
    ApplyToolTips(this, "frmBookList");
    resize(TwipsToPixels(1725), TwipsToPixels(2475));
}

void frmBookList::Load()
{
    show();
    RefreshBookList();
}

bool frmBookList::RefreshBookList()
{
    QStringList names;
    // When the library cannot be listed, the list keeps its old lines and false is returned;
    // ShowNoBook relies on this.
    if (!mOwner.context().library.ListBooks(&names))
        return false;
    mFilling = true;
    lstBook->clear();
    lstBook->addItems(names);
    // Leaves no line highlighted, because refilling the list opens no book.
    lstBook->setCurrentRow(-1);
    mFilling = false;
    return true;
}

void frmBookList::SelectBook(const QString &name)
{
    EditorContext &context = mOwner.context();
    Book book;
    // An empty name becomes nullopt, which is how ShowNoBook leaves no book open. The lw:: prefix
    // calls the free function rather than this member of the same name.
    lw::SelectBook(book, context.library,
                   name.isEmpty() ? std::nullopt : std::optional<QString>(name));
    bool restored = false;
    // Asks about a copy only when a book actually loaded under a non-empty name.
    const bool hasCopy = !book.BookName.isEmpty()
                         && RecoveryKeeper::PendingBooks(context.library).contains(name);
    if (hasCopy) {
        switch (context.dialogs.MsgBox(RecoveryQuestion(name),
                                       Dialogs::Buttons::RestoreDiscardLater)) {
        case Dialogs::Answer::Restore:
            // restored stays false when the copy fails to load. The restore test shows that a true
            // value leaves the book marked modified after resetBook.
            restored = RecoveryKeeper::Load(context.library, name, book);
            break;
        case Dialogs::Answer::Discard:
            RecoveryKeeper::Remove(context.library, name);
            break;
        default: // later: the copy stays for the next opening
            break;
        }
    }
    context.document.resetBook(book, restored);
}

QString frmBookList::RecoveryQuestion(const QString &name)
{
    return QStringLiteral("电子书《%1》有上次没有保存的修改。要恢复这些修改吗？").arg(name);
}

void frmBookList::OfferRecovery()
{
    // Only the first pending book is offered on each call.
    const QStringList pending = RecoveryKeeper::PendingBooks(mOwner.context().library);
    if (pending.isEmpty())
        return;
    const QString name = pending.first();
    // Opening the book asks the question; "以后再说" keeps the copy for the next time.
    SelectBook(name);
    // The book's line is highlighted only when the book actually opened under that name. mFilling
    // keeps that highlight from opening the book a second time.
    if (mOwner.context().document.bookName() == name) {
        mFilling = true;
        const QList<QListWidgetItem *> lines = lstBook->findItems(name, Qt::MatchExactly);
        // value(0) gives nullptr when no line matches, which clears the current line instead of
        // indexing an empty list.
        lstBook->setCurrentItem(lines.value(0));
        mFilling = false;
    }
}

void frmBookList::ShowModified(bool modified)
{
    QAbstractButton *save = cmdBookList->button(2);
    QFont font = save->font();
    font.setBold(modified);
    save->setFont(font);
    // The tooltip is rebuilt from the base text each time, so the note is never added twice.
    const QString command = ToolTipFor("frmBookList", "cmdBookList(2)");
    save->setToolTip(modified ? command + QStringLiteral("\n有未保存的修改") : command);
}

void frmBookList::ShowNoBook()
{
    // The book is closed already: the windows show that even when the folder cannot be listed
    // again, and no line stays highlighted as if it were open.
    if (!RefreshBookList()) {
        mFilling = true;
        lstBook->clearSelection();
        mFilling = false;
    }
    // An empty name closes the open book and leaves no book open.
    SelectBook(QString());
}

void frmBookList::lstBook_Click()
{
    // Taken before the question, so the book opened afterwards is the line the click chose.
    const QList<QListWidgetItem *> selected = lstBook->selectedItems();
    if (!ResolveUnsavedChanges(mOwner.context())) {
        // Cancelled: the open book stays open, and its line the highlighted one.
        mFilling = true;
        const QList<QListWidgetItem *> open =
            lstBook->findItems(mOwner.document().bookName(), Qt::MatchExactly);
        // Empty when no book is open or its name is not listed; then no line stays highlighted.
        if (open.isEmpty())
            lstBook->clearSelection();
        else
            lstBook->setCurrentItem(open.first());
        mFilling = false;
        return;
    }
    SelectBook(selected.isEmpty() ? QString() : selected.first()->text());
}

void frmBookList::cmdBookList_Click(int index)
{
    EditorContext &context = mOwner.context();
    BookDocument &document = context.document;
    switch (index) {
    case 0: { // "New ": the new book is listed, and no book is open until it is clicked
        if (!ResolveUnsavedChanges(context))
            return;
        const QString answer = context.dialogs.InputBox(QStringLiteral("请输入电子书名称"),
                                                        QStringLiteral("电子书名称"));
        // A blank or cancelled answer leaves everything as it was (Outcome::Unchanged).
        Book book = document.book();
        const CreateBookResult created = CreateBook(book, context.library, answer);
        switch (created.outcome) {
        case CreateBookResult::Outcome::Unchanged:
            return;
        case CreateBookResult::Outcome::Refused: // an existing book is never emptied
            context.dialogs.MsgBox(QStringLiteral("不能用这个电子书名称"), Dialogs::Buttons::Ok,
                                   created.message);
            return;
        case CreateBookResult::Outcome::Failed: // the book is closed all the same
            context.dialogs.MsgBox(QStringLiteral("电子书没有建成"), Dialogs::Buttons::Ok,
                                   created.message);
            break;
        case CreateBookResult::Outcome::Created:
            break;
        }
        // Refreshes the list so that the new book appears, and closes the open book.
        ShowNoBook();
        break;
    }
    case 1: { // "Del ": always the open book, not a line highlighted since
        if (!ResolveUnsavedChanges(context))
            return;
        if (context.dialogs.MsgBox(QStringLiteral("确定吗，不后悔？"),
                                   Dialogs::Buttons::OkCancel)
            != Dialogs::Answer::Ok)
            return;
        Book book = document.book();
        // On failure the book stays open and the list unchanged.
        if (!DeleteBook(book, context.library))
            return;
        // Drops the recovery copy so that it is not offered for a book that no longer exists.
        context.recovery.Discard();
        ShowNoBook();
        break;
    }
    case 2: // "Save"
        SaveOpenBook(context);
        break;
    case 3: { // "MakeROM": nothing, and no message, while no book is open
        std::optional<CachedTuneRenderer> tunes;
        // A tune renderer is built only when music on the handheld is on for this book; otherwise
        // MakeRom gets nullptr.
        if (context.music.isOn(context.library, document.bookName()))
            tunes.emplace(context.library);
        const MakeRomResult result =
            MakeRom(document.book(), context.library, ConvertPictureForRom,
                    RomOptions{tunes ? &*tunes : nullptr});
        using Severity = RomProblem::Severity;
        if (result.status == MakeRomResult::Status::Made) {
            // The document receives the build's changes only when an image was made.
            document.applyBuildChanges(result.changes);
            // The image's path comes first, followed by the warnings.
            const QStringList detail = QStringList(QDir::toNativeSeparators(result.imagePath))
                                       + ProblemLines(result.problems, Severity::Warning);
            context.dialogs.MsgBox(QStringLiteral("制作成功"), Dialogs::Buttons::Ok,
                                   detail.join(u'\n'));
        } else if (result.status == MakeRomResult::Status::NotMade) {
            context.dialogs.MsgBox(QStringLiteral("制作不成功"), Dialogs::Buttons::Ok,
                                   ProblemLines(result.problems, Severity::Error).join(u'\n'));
        }
        break;
    }
    default:
        break;
    }
}

void frmBookList::resizeEvent(QResizeEvent *)
{
    // The list fills all but the bottom 80 pixels, and the four buttons stack 20 pixels high below
    // it. At a height of 300, for example, they start at 220, 240, 260 and 280.
    const double w = width();
    const double h = height();
    PlaceRect(lstBook, 0, 0, w, h - 80);
    for (int i = 0; i < 4; ++i)
        PlaceRect(cmdBookList->button(i), 0, h - 80 + 20 * i, w, 20);
}

void frmBookList::closeEvent(QCloseEvent *event)
{
    // Closing the book list ends the whole program once unsaved changes are resolved; cancelling
    // keeps every window open.
    CloseProgram(mOwner.context(), event);
}

} // namespace lw
