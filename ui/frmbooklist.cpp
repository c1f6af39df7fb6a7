#include "ui/frmbooklist.h"

#include "model/bookfile.h"
#include "model/library.h"
#include "rom/makerom.h"
#include "ui/buttonarray.h"
#include "ui/endprogram.h"
#include "ui/sidewindow.h"
#include "ui/frmmain.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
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
    // A line chosen with the keyboard counts as a click; a mouse click is seen on its release.
    connect(lstBook, &QListWidget::currentRowChanged, this, [this] {
        if (!mFilling && QApplication::mouseButtons() == Qt::NoButton)
            lstBook_Click();
    });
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
    if (!mOwner.document().library.ListBooks(&names))
        return false;
    mFilling = true;
    lstBook->clear();
    lstBook->addItems(names);
    lstBook->setCurrentRow(-1);
    mFilling = false;
    return true;
}

void frmBookList::SelectBook(const QString &name)
{
    Document &document = mOwner.document();
    lw::SelectBook(document.book, document.library,
                   name.isEmpty() ? std::nullopt : std::optional<QString>(name));
    mOwner.setWindowTitle(QStringLiteral("Leafwork - ") + document.book.BookName);
    mOwner.RefreshltvPage();
    mOwner.RefreshPage();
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
    SelectBook(QString());
}

void frmBookList::lstBook_Click()
{
    const QList<QListWidgetItem *> selected = lstBook->selectedItems();
    SelectBook(selected.isEmpty() ? QString() : selected.first()->text());
}

void frmBookList::cmdBookList_Click(int index)
{
    Document &document = mOwner.document();
    Book &book = document.book;
    switch (index) {
    case 0: { // "New ": the new book is listed, and no book is open until it is clicked
        const QString answer = document.dialogs.InputBox(QStringLiteral("请输入电子书名称"),
                                                         QStringLiteral("电子书名称"));
        // A blank or cancelled answer leaves everything as it was (Outcome::Unchanged).
        const CreateBookResult created = CreateBook(book, document.library, answer);
        switch (created.outcome) {
        case CreateBookResult::Outcome::Unchanged:
            return;
        case CreateBookResult::Outcome::Refused: // an existing book is never emptied
            document.dialogs.MsgBox(QStringLiteral("不能用这个电子书名称"), Dialogs::Buttons::Ok,
                                    created.message);
            return;
        case CreateBookResult::Outcome::Failed: // the book is closed all the same
            document.dialogs.MsgBox(QStringLiteral("电子书没有建成"), Dialogs::Buttons::Ok,
                                    created.message);
            break;
        case CreateBookResult::Outcome::Created:
            break;
        }
        ShowNoBook();
        break;
    }
    case 1: { // "Del ": always the open book, not a line highlighted since
        if (document.dialogs.MsgBox(QStringLiteral("确定吗，不后悔？"),
                                    Dialogs::Buttons::OkCancel)
            != Dialogs::Answer::Ok)
            return;
        if (!DeleteBook(book, document.library))
            return;
        ShowNoBook();
        break;
    }
    case 2: { // "Save"
        QString why;
        if (!SaveBook(document.library, book, &why))
            document.dialogs.MsgBox(QStringLiteral("保存不成功"), Dialogs::Buttons::Ok, why);
        break;
    }
    case 3: { // "MakeROM": nothing, and no message, while no book is open
        const MakeRomResult result = MakeRom(book, document.library);
        if (result.status == MakeRomResult::Status::Made)
            document.dialogs.MsgBox(QStringLiteral("制作成功"));
        else if (result.status == MakeRomResult::Status::NotMade)
            document.dialogs.MsgBox(QStringLiteral("制作不成功"), Dialogs::Buttons::Ok,
                                    result.reason);
        break;
    }
    default:
        break;
    }
}

void frmBookList::resizeEvent(QResizeEvent *)
{
    const double w = width();
    const double h = height();
    PlaceRect(lstBook, 0, 0, w, h - 80);
    for (int i = 0; i < 4; ++i)
        PlaceRect(cmdBookList->button(i), 0, h - 80 + 20 * i, w, 20);
}

void frmBookList::closeEvent(QCloseEvent *event)
{
    event->accept();
    EndProgram();
}

} // namespace lw
