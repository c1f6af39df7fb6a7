#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lw {

struct Book;

// The item editor: every field of one item of the open book, written back on "O K ".
// Opened modal for the item at the given 0-based page and item positions.
class frmHoter : public QDialog
{
    Q_OBJECT

public:
    frmHoter(Book &book, int page, int item, QWidget *parent = nullptr);

private:
    void cmdOK_Click();

    Book &mBook;
    int mPage;
    int mItem;

    QLineEdit *txtNextPage;
    QLineEdit *txtX;
    QLineEdit *txtY;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QLineEdit *txtColor;
    QLineEdit *txtText;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace lw
