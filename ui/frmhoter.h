#pragma once

#include "model/book.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lw {

// The item editor: every field of one item, shown in its boxes; "O K " takes the boxes into
// Item(), which the caller then applies to the book as one command.
class frmHoter : public QDialog
{
    Q_OBJECT

public:
    explicit frmHoter(const HoterEntry &item, QWidget *parent = nullptr);

    // The item as the boxes hold it after "O K "; before, the item the dialog was opened with.
    const HoterEntry &Item() const { return mItem; }

private:
    void cmdOK_Click();

    HoterEntry mItem;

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
