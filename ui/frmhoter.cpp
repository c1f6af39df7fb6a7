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

// A box that does not hold a number leaves its field as it was.
void WriteNumber(int32_t &field, const QLineEdit *box)
{
    if (const std::optional<int32_t> n = NumberFromText(box->text()))
        field = *n;
}

} // namespace

frmHoter::frmHoter(const HoterEntry &item, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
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

    txtNextPage->setText(NumberToText(item.NextPageID));
    txtX->setText(NumberToText(item.X));
    txtY->setText(NumberToText(item.Y));
    txtWidth->setText(NumberToText(item.Width));
    txtHeight->setText(NumberToText(item.Height));
    txtColor->setText(item.Color);
    txtText->setText(item.Text);

    // 3225 x 3135 twips, or more where the fonts need more room than that.
    setFixedSize(minimumSizeHint().expandedTo(QSize(215, 209)));
}

void frmHoter::cmdOK_Click()
{
    WriteNumber(mItem.NextPageID, txtNextPage);
    WriteNumber(mItem.X, txtX);
    WriteNumber(mItem.Y, txtY);
    WriteNumber(mItem.Width, txtWidth);
    WriteNumber(mItem.Height, txtHeight);
    mItem.Color = txtColor->text();
    mItem.Text = txtText->text();
    accept();
}

} // namespace lw
