#include "ui/frmtextinsert.h"

#include "model/book.h"
#include "model/inputrules.h"
#include "model/numbertext.h"
#include "platform/dialogs.h"
#include "ui/blockfont.h"
#include "ui/colorbox.h"
#include "ui/spacedlabel.h"
#include "ui/textlayoutlines.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace lw {

namespace {

// Only line breaks and NULs are cut from the ends of a display line; blanks belong to the text.
QString TrimLineBreaks(const QString &line)
{
    auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0); };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isBreak(line[begin]))
        ++begin;
    while (end > begin && isBreak(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

bool IsBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u' ' || c == u'\t'; });
}

int32_t RoundToPixels(double value)
{
    return int32_t(std::lrint(value)); // to the nearest pixel, a half to the even one
}

constexpr int MinimumBoxSide = 24;

} // namespace

frmTextInsert::frmTextInsert(const QString &imageWidth, const QString &imageHeight,
                             Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , mDialogs(dialogs)
{
    setWindowTitle(QStringLiteral("TxtSetup"));

    // The unit word stands at the right end of each margin label, its box in the blanks.
    const QString unit = QStringLiteral("象素");
    auto marginBox = [this](const char *name, const QString &text) {
        auto *box = new QLineEdit(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    txtLeft = marginBox("txtLeft", QStringLiteral("5"));
    txtRight = marginBox("txtRight", QStringLiteral("5"));
    txtTop = marginBox("txtTop", QStringLiteral("30"));
    txtBottom = marginBox("txtBottom", QStringLiteral("5"));
    txtSkip = marginBox("txtSkip", QStringLiteral("13"));
    txtColor = marginBox("txtColor", QStringLiteral("0,0,0"));
    txtLink = marginBox("txtLink", QStringLiteral("0"));
    // The shortest run of blanks is 15; the box leaves one free at either end.
    constexpr int BoxBlanks = 13;
    auto spaced = [this, &unit](const char *name, QLineEdit *box) {
        return new SpacedLabel(QLatin1String(name) + unit, box, BoxBlanks, this);
    };

    // Two columns, so that the fields and the text box of its designed size fit the window.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(5);
    fields->setVerticalSpacing(1);
    fields->addWidget(spaced("Left Space               ", txtLeft), 0, 0);
    fields->addWidget(spaced("RightSpace               ", txtRight), 0, 1);
    fields->addWidget(spaced("Top Space                ", txtTop), 1, 0);
    fields->addWidget(spaced("BottmSpace               ", txtBottom), 1, 1);
    fields->addWidget(spaced("SpcBtwLine               ", txtSkip), 2, 0);
    auto *colorRow = new QHBoxLayout;
    auto *colorLabel = new QLabel(QStringLiteral("Color "), this);
    colorLabel->setBuddy(txtColor);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(txtColor, 1);
    fields->addLayout(colorRow, 2, 1);

    chkLink = new QCheckBox(QStringLiteral("PgLink"), this);
    chkLink->setObjectName(QStringLiteral("chkLink"));
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(chkLink);
    linkRow->addWidget(txtLink, 1);
    fields->addLayout(linkRow, 3, 0);
    // The message line takes the free cell beside the link row.
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // never widens
    fields->addWidget(lblMessage, 3, 1);

    txtInsert = new QPlainTextEdit(this);
    txtInsert->setObjectName(QStringLiteral("txtInsert"));
    txtInsert->setFrameShape(QFrame::NoFrame);
    txtInsert->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInsert->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInsert->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtInsert->document()->setDocumentMargin(0); // wrap at the box's own width
    txtInsert->setFixedSize(345, 377);            // 5175 x 5655 twips until the first change

    // A very large page gives a box larger than the screen; the dialog then scrolls around it
    // while the box itself keeps its size and wrapping.
    mTextArea = new QScrollArea(this);
    mTextArea->setFrameShape(QFrame::NoFrame);
    mTextArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mTextArea->setWidgetResizable(false);
    mTextArea->setWidget(txtInsert);
    auto *textLabel = new QLabel(QStringLiteral("Text :"), this);
    textLabel->setBuddy(txtInsert);

    cmdSure = new QPushButton(QStringLiteral("O K "), this);
    cmdSure->setObjectName(QStringLiteral("cmdSure"));
    cmdCancel = new QPushButton(QStringLiteral("Back"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Neither button answers Enter: Enter in the text box starts a new line.
    cmdSure->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSure, &QPushButton::clicked, this, &frmTextInsert::cmdSure_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons share the line of the text box's label, right above the typed text.
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addStretch();
    textRow->addWidget(cmdSure);
    textRow->addWidget(cmdCancel);

    // The box keeps its left and top when it is sized from the page.
    auto *area = new QHBoxLayout;
    area->addWidget(mTextArea);
    area->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(fields);
    layout->addLayout(textRow);
    layout->addLayout(area);
    layout->addStretch();

    PageWidth = NumberFromText(imageWidth).value_or(PageWidth);
    PageHeight = NumberFromText(imageHeight).value_or(PageHeight);
    const QFont font = BlockFont(Book::DefaultFontSize);
    setFont(font);
    txtInsert->setFont(font);

    mTextArea->setFixedSize(txtInsert->size());
    // 5415 x 7710 twips, or more where the fonts need more room than that.
    resize(minimumSizeHint().expandedTo(QSize(361, 514)));

    connect(txtInsert, &QPlainTextEdit::textChanged, this, &frmTextInsert::SizeTextBox);
    for (QLineEdit *margin : {txtLeft, txtRight, txtTop, txtBottom})
        connect(margin, &QLineEdit::textChanged, this, &frmTextInsert::SizeTextBox);
    // After the sizing, so that the lines are counted as the box now wraps them.
    connect(txtInsert, &QPlainTextEdit::textChanged, this, &frmTextInsert::ShowCutLines);
    for (QLineEdit *margin : {txtLeft, txtRight})
        connect(margin, &QLineEdit::textChanged, this, &frmTextInsert::ShowCutLines);
    AttachColorChooser(txtColor, dialogs);
    txtInsert->setFocus();
}

void frmTextInsert::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the dialog: a typed block is not thrown away by a stray key.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmTextInsert::SizeTextBox()
{
    const std::optional<int32_t> L = NumberFromText(txtLeft->text());
    const std::optional<int32_t> R = NumberFromText(txtRight->text());
    const std::optional<int32_t> T = NumberFromText(txtTop->text());
    const std::optional<int32_t> B = NumberFromText(txtBottom->text());
    if (!L || !R || !T || !B)
        return; // keeps the last size while a margin is being typed

    const QFontMetricsF metrics(font());
    const double cw = metrics.horizontalAdvance(QStringLiteral("琪"));
    const double ch = metrics.height();
    const double largest = QWIDGETSIZE_MAX;
    const double width = (double(PageWidth) - *L - *R) * cw / 12;
    const double height = (double(PageHeight) - *T - *B) * ch / 12;
    const QSize size(int(std::lround(std::clamp(width, double(MinimumBoxSide), largest))),
                     int(std::lround(std::clamp(height, double(MinimumBoxSide), largest))));
    if (size == txtInsert->size())
        return;
    txtInsert->setFixedSize(size);

    // Grow the dialog to show the whole box, as far as the screen allows.
    QSize room(1024, 768);
    if (const QScreen *s = screen())
        room = s->availableSize() * 3 / 4;
    mTextArea->setFixedSize(size.boundedTo(room));
}

void frmTextInsert::ShowCutLines()
{
    QList<int> cut;
    const int n = LineCount(*txtInsert);
    for (int i = 0; i < n; ++i) {
        const QString line = TrimLineBreaks(GetLine(*txtInsert, i));
        if (!IsBlank(line) && IsCutByHandheld(line))
            cut.append(i + 1);
    }
    const QString note = CutLinesNote(cut);
    // The whole note where it fits the line; all of it in its tool tip.
    lblMessage->setToolTip(note);
    lblMessage->setText(lblMessage->fontMetrics().elidedText(note, Qt::ElideRight,
                                                             lblMessage->width()));
}

std::optional<int32_t> frmTextInsert::NumberOrRefuse(QLineEdit *box, const QString &name)
{
    const BoxNumber n = ReadNumberBox(name, box->text());
    if (!n.value) {
        mDialogs.MsgBox(n.refusal);
        box->setFocus();
        box->selectAll();
    }
    return n.value;
}

void frmTextInsert::cmdSure_Click()
{
    // A box without a number refuses the whole block: nothing is laid out with a made-up value.
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {txtLeft, "Left Space"}, {txtRight, "RightSpace"}, {txtTop, "Top Space"},
        {txtBottom, "BottmSpace"}, {txtSkip, "SpcBtwLine"}, {txtLink, "PgLink"},
    };
    int32_t numbers[std::size(boxes)];
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const std::optional<int32_t> n =
            NumberOrRefuse(boxes[i].first, QLatin1String(boxes[i].second));
        if (!n)
            return;
        numbers[i] = *n;
    }
    const auto [L, R, T, B, S, P] = numbers;
    // A text area narrower than one character would make an item of every character or two.
    if (const std::optional<MarginRefusal> refusal =
            CheckSideMargins(PageWidth, L, QStringLiteral("Left Space"), R,
                             QStringLiteral("RightSpace"))) {
        mDialogs.MsgBox(refusal->message);
        QLineEdit *box = refusal->namesLeft ? txtLeft : txtRight;
        box->setFocus();
        box->selectAll();
        return;
    }

    SizeTextBox();
    mItems.clear();
    {
        const QFontMetricsF metrics(font());
        const int64_t area = int64_t(PageHeight) - T - B;
        const int n = LineCount(*txtInsert);
        for (int i = 0; i < n; ++i) {
            const int64_t offset = int64_t(S) * i;
            const int64_t y = T + offset;
            if (offset > area || y < INT32_MIN || y > INT32_MAX)
                break; // this line and all later ones lie below the text area
            const QString line = TrimLineBreaks(GetLine(*txtInsert, i));
            if (IsBlank(line))
                continue; // a blank line keeps its place in the spacing
            int32_t width = 0;
            int32_t height = 0;
            if (chkLink->isChecked()) {
                width = RoundToPixels(metrics.horizontalAdvance(line));
                height = RoundToPixels(metrics.height());
            }
            mItems.append(HoterEntry{L, int32_t(y), width, height, P, txtColor->text(), line});
        }
    }
    accept();
}

} // namespace lw
