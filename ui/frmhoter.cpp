/*
 * Edits one item in a dialog with five number boxes, a colour box and a text box, all filled from
 * a copy of the item, plus OK and Back. Each edit of the NextPageID box updates a note about the
 * target page, measured against the book's page count and shown as a label inside that box. OK
 * reads every number box against its range and then the colour. Only when all of them pass does it
 * store the edited copy and accept; otherwise the first failing box gets a message and the focus.
 */
#include "ui/frmhoter.h"

#include "model/book.h"
#include "model/inputrules.h"
#include "model/numbertext.h"
#include "platform/dialogs.h"
#include "ui/colorbox.h"
#include "ui/labelledbox.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

frmHoter::frmHoter(const HoterEntry &item, int pageCount, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , mItem(item)
    , mPageCount(pageCount)
    , mDialogs(dialogs)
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

    // OK is the default and Back cannot become default when it takes the focus, so Enter always
    // confirms.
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
    AttachColorChooser(txtColor, dialogs);
    // The note follows every edit of the target box, not only OK.
    connect(txtNextPage, &QLineEdit::textChanged, this, &frmHoter::ShowTargetNote);

    // 3225 x 3135 twips, or more where the fonts need more room than that.
    setFixedSize(minimumSizeHint().expandedTo(QSize(215, 209)));

    // The dialog is full; the message line stands at the right end of the NextPageID box it
    // speaks of, the typed number kept clear of it. The whole note is its tool tip.
    lblMessage = new QLabel(QStringLiteral("尚无此页"), txtNextPage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #b00000"));
    lblMessage->adjustSize();
    // Activating the layout gives txtNextPage its final size now, because the label's position is
    // computed from that size.
    layout->activate();
    lblMessage->move(txtNextPage->width() - lblMessage->width() - 4,
                     (txtNextPage->height() - lblMessage->height()) / 2);
    // Shows the note for the item's own target as the dialog opens.
    ShowTargetNote();
}

void frmHoter::ShowTargetNote()
{
    const std::optional<int32_t> target = NumberFromText(txtNextPage->text());
    // Text that is no number gives no note; the refusal on OK deals with it.
    const QString note = target ? TargetPageNote(*target, mPageCount) : QString();
    lblMessage->setToolTip(note);
    lblMessage->setVisible(!note.isEmpty());
    txtNextPage->setToolTip(note);
    // While a note shows, the right margin reserves the label's width plus 4 pixels so typed
    // digits don't run under it: a 40-pixel label gives 44, and no note gives 0.
    txtNextPage->setTextMargins(0, 0, note.isEmpty() ? 0 : lblMessage->width() + 4, 0);
}

void frmHoter::Refuse(QLineEdit *box, const QString &message)
{
    mDialogs.MsgBox(message);
    // With the whole text selected, the author can type straight over the refused value.
    box->setFocus();
    box->selectAll();
}

void frmHoter::cmdOK_Click()
{
    // Every box is checked before anything is written: a refused box leaves the item whole.
    HoterEntry edited = mItem;
    // Each row ties a box to its name for messages, the member it writes through a
    // pointer-to-member, and 64-bit bounds, so the full int32 range of NextPageID fits as limits.
    const struct
    {
        QLineEdit *box;
        const char *name;
        int32_t HoterEntry::*field;
        int64_t min;
        int64_t max;
    } numbers[] = {
        {txtNextPage, "NextPageID", &HoterEntry::NextPageID, INT32_MIN, INT32_MAX},
        {txtX, "X", &HoterEntry::X, 0, MaxItemField},
        {txtY, "Y", &HoterEntry::Y, 0, MaxItemField},
        {txtWidth, "Width", &HoterEntry::Width, 0, MaxItemField},
        {txtHeight, "Height", &HoterEntry::Height, 0, MaxItemField},
    };
    // Boxes are read in table order, so when X and Height are both invalid only X is refused;
    // returning drops the partly filled copy.
    for (const auto &n : numbers) {
        const BoxNumber read = ReadNumberBox(QLatin1String(n.name), n.box->text(), n.min, n.max);
        if (!read.value)
            return Refuse(n.box, read.refusal);
        edited.*n.field = *read.value;
    }
    // The colour is checked only after every number passes and is then taken as typed; Text is
    // taken without a check.
    if (const QString refusal = ColorBoxRefusal(QStringLiteral("Color"), txtColor->text(), true);
        !refusal.isEmpty())
        return Refuse(txtColor, refusal);
    edited.Color = txtColor->text();
    edited.Text = txtText->text();
    // mItem changes only here, so Item() after Back or the close box is still the item the dialog
    // opened with.
    mItem = edited;
    accept();
}

} // namespace lw
