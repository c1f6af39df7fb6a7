#include "ui/frmhoter.h"

#include "model/book.h"
#include "model/numbertext.h"
#include "ui/labelledbox.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

namespace {

HoterEntry *FindItem(Book &book, int page, int item)
{
    if (page < 0 || page >= book.Pages.size())
        return nullptr;
    PageEntry &p = book.Pages[page];
    if (item < 0 || item >= p.Hoters.size())
        return nullptr;
    return &p.Hoters[item];
}

// A box that does not hold a number leaves its field as it was.
void WriteNumber(int32_t &field, const QLineEdit *box)
{
    if (const std::optional<int32_t> n = NumberFromText(box->text()))
        field = *n;
}

} // namespace

frmHoter::frmHoter(Book &book, int page, int item, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , mBook(book)
    , mPage(page)
    , mItem(item)
{
    setWindowTitle(QStringLiteral("Edit"));

    auto *boxes = new QGridLayout;
    txtNextPage = AddLabelledBox(boxes, this, QStringLiteral("NextPageID :"), "txtNextPage");
    txtX = AddLabelledBox(boxes, this, QStringLiteral("X          :"), "txtX");
    txtY = AddLabelledBox(boxes, this, QStringLiteral("Y          :"), "txtY");
    txtWidth = AddLabelledBox(boxes, this, QStringLiteral("Width      :"), "txtWidth");
    txtHeight = AddLabelledBox(boxes, this, QStringLiteral("Height     :"), "txtHeight");
    txtColor = AddLabelledBox(boxes, this, QStringLiteral("Color      :"), "txtColor");
    txtText = AddLabelledBox(boxes, this, QStringLiteral("Text       :"), "txtText");

    // The labels are 12-character columns: a fixed-pitch font lines their colons up.
    const QFont labelFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel *label : findChildren<QLabel *>())
        label->setFont(labelFont);

    cmdOK = new QPushButton(QStringLiteral("O K "), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Back"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmHoter::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject); // Esc and the close box too

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // Set close, so that the seven rows and the buttons fit the dialog's designed size.
    boxes->setVerticalSpacing(2);
    boxes->setHorizontalSpacing(4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    if (const HoterEntry *h = FindItem(mBook, mPage, mItem)) {
        txtNextPage->setText(NumberToText(h->NextPageID));
        txtX->setText(NumberToText(h->X));
        txtY->setText(NumberToText(h->Y));
        txtWidth->setText(NumberToText(h->Width));
        txtHeight->setText(NumberToText(h->Height));
        txtColor->setText(h->Color);
        txtText->setText(h->Text);
    }

    // 3225 x 3135 twips, or more where the fonts need more room than that.
    setFixedSize(minimumSizeHint().expandedTo(QSize(215, 209)));
}

void frmHoter::cmdOK_Click()
{
    if (HoterEntry *h = FindItem(mBook, mPage, mItem)) {
        WriteNumber(h->NextPageID, txtNextPage);
        WriteNumber(h->X, txtX);
        WriteNumber(h->Y, txtY);
        WriteNumber(h->Width, txtWidth);
        WriteNumber(h->Height, txtHeight);
        h->Color = txtColor->text();
        h->Text = txtText->text();
    }
    accept();
}

} // namespace lw
