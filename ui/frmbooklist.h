#pragma once

#include <QWidget>

class QButtonGroup;
class QListWidget;

namespace lw {

class frmMain;

// The book list: the books of the library, one line each. A click on a line opens that book;
// the four buttons make a new book, delete, save and build the open one.
class frmBookList : public QWidget
{
    Q_OBJECT

public:
    explicit frmBookList(frmMain &owner);

    // Shows the window and lists the books.
    void Load();
    // Lists the Page folder afresh; no line is selected afterwards. False, with the list
    // left as it was, when the folder cannot be listed.
    bool RefreshBookList();
    // Opens the named book (none for an empty name): caption, lists and preview follow. When
    // the book has a recovery copy newer than its file, the author is asked first whether to
    // restore it. Unsaved changes of the open book must have been dealt with before.
    void SelectBook(const QString &name);
    // At start-up: offers the first book that has unsaved changes from a former run.
    void OfferRecovery();

    // Click handler of the button array, given the button's index 0 to 3.
    void cmdBookList_Click(int index);

    QListWidget *lstBook;
    QButtonGroup *cmdBookList;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void lstBook_Click();
    // After New and Del, which close the open book: the list read afresh, and no book shown.
    void ShowNoBook();
    // The Save button stands out while the book has unsaved changes.
    void ShowModified(bool modified);
    static QString RecoveryQuestion(const QString &name);

    frmMain &mOwner;
    bool mFilling = false; // lines selected by code raise no click
};

} // namespace lw
