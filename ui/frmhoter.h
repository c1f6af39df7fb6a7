#pragma once

#include "model/book.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lw {

class Dialogs;

// The item editor: every field of one item, shown in its boxes; "O K " takes the boxes into
// Item(), which the caller then applies to the book as one command. "O K " refuses, with a
// message naming the box, a number box without a number, a position or area the cartridge
// cannot hold and a colour that is no "R,G,B"; a target page the book does not have yet is
// only named in the dialog's message line.
class frmHoter : public QDialog
{
    Q_OBJECT

public:
    // pageCount is the book's, for the target page note; the refusals and the colour dialog
    // are of dialogs.
    frmHoter(const HoterEntry &item, int pageCount, Dialogs &dialogs, QWidget *parent = nullptr);

    // The item as the boxes hold it after "O K "; before, the item the dialog was opened with.
    const HoterEntry &Item() const { return mItem; }

private:
    void cmdOK_Click();
    void ShowTargetNote();
    // Refuses the box with its message: the box gets the focus.
    void Refuse(QLineEdit *box, const QString &message);

    HoterEntry mItem;
    int mPageCount;
    Dialogs &mDialogs;

    QLineEdit *txtNextPage;
    QLineEdit *txtX;
    QLineEdit *txtY;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QLineEdit *txtColor;
    QLineEdit *txtText;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *lblMessage;
};

} // namespace lw
