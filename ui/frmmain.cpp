#include "ui/frmmain.h"

#include "engine/common/booklayout.h"
#include "media/msplayerclass.h"
#include "model/numbertext.h"
#include "rom/encodings.h"
#include "rom/picture.h"
#include "ui/buttonarray.h"
#include "ui/endprogram.h"
#include "ui/frmbooklist.h"
#include "ui/frmhoter.h"
#include "ui/frmpage.h"
#include "ui/frmtextinsert.h"
#include "ui/musictext.h"
#include "ui/twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QAbstractButton>
#include <QScreen>
#include <QThread>
#include <QTreeWidget>
#include <QWindow>

#include <cmath>

namespace lw {

namespace {

enum PageColumn { PageID, MIDIID, ImageWidth, ImageHeight, ImagePath };

QTreeWidget *MakeList(QWidget *frame)
{
    auto *list = new QTreeWidget(frame);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Every column but the last as wide as its header and its widest text, so that all of them
// show in the list's width; the last one takes the rest.
void FitColumns(QTreeWidget *list)
{
    for (int column = 0; column + 1 < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
}

// A window manager frames a window only once it is on the screen; until then its outer frame is
// its client area. Start-up waits for that, a second at most, so that the windows beside this
// one are placed by their frames.
void WaitUntilOnScreen(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

// "图片尺寸太大", LF, CR, the limit, LF, CR, the label and the pixel count.
QString TooLargeMessage(qint64 pixels)
{
    return QStringLiteral("图片尺寸太大\n\r最大图片的长×宽为131068\n\r这张图片的长×宽为")
           + NumberToText(pixels);
}

} // namespace

frmMain::frmMain(Document &document)
    : QWidget(nullptr)
    , mDocument(document)
{
    setWindowTitle(QStringLiteral("Quillmere"));

    framPage = new QGroupBox(QStringLiteral("IMG "), this);
    framPage->setObjectName(QStringLiteral("framPage"));
    ltvPage = MakeList(framPage);
    ltvPage->setObjectName(QStringLiteral("ltvPage"));
    framHoter = new QGroupBox(QStringLiteral("TEXT"), this);
    framHoter->setObjectName(QStringLiteral("framHoter"));
    ltvHoter = MakeList(framHoter);
    ltvHoter->setObjectName(QStringLiteral("ltvHoter"));

    cmdPage = MakeButtonArray(this, "cmdPage",
                              {QStringLiteral("Add "), QStringLiteral("Edit"),
                               QStringLiteral("Del "), QStringLiteral("MIDI ID")});
    cmdPage->button(3)->setEnabled(false);
    cmdHoter = MakeButtonArray(this, "cmdHoter",
                               {QStringLiteral("Add "), QStringLiteral("Edit"),
                                QStringLiteral("Del "), QStringLiteral("TxtBlock")});
    connect(cmdPage, &QButtonGroup::idClicked, this, &frmMain::cmdPage_Click);
    connect(cmdHoter, &QButtonGroup::idClicked, this, &frmMain::cmdHoter_Click);

    // The preview follows the selected row however it was chosen: clicked, reached with the
    // keyboard or by dragging over the rows. The item commands act on that row's page, so the
    // item list must always be its page's. A click on the row already selected redraws it too.
    connect(ltvPage, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!mFilling)
            ltvPage_ItemClick();
    });
    connect(ltvPage, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item == mRowAtPress)
            ltvPage_ItemClick();
    });
    ltvPage->viewport()->installEventFilter(this);

    mPage = new frmPage(*this);
    mBookList = new frmBookList(*this);

    // 453 x 316 pixels of client area, centred on the screen.
    resize(TwipsToPixels(6795), TwipsToPixels(4740));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

frmMain::~frmMain() = default;

void frmMain::Load()
{
    show();
    WaitUntilOnScreen(this);
    const QRect outer = frameGeometry();
    // Both windows as high as this one, outer frames included.
    auto placeAt = [&outer](QWidget *window, int left) {
        window->move(left, outer.top());
        const int frameHeight = window->frameGeometry().height() - window->height();
        window->resize(window->width(), std::max(1, outer.height() - frameHeight));
    };
    mPage->show();
    WaitUntilOnScreen(mPage);
    placeAt(mPage, outer.left() + outer.width());
    mBookList->Load();
    WaitUntilOnScreen(mBookList);
    placeAt(mBookList, outer.left() - mBookList->frameGeometry().width());

    mDocument.book.Clear();
    ltvPage->setHeaderLabels({QStringLiteral("PageID"), QStringLiteral("MIDIID"),
                              QStringLiteral("ImageWidth"), QStringLiteral("ImageHeight"),
                              QStringLiteral("ImagePath")});
    ltvHoter->setHeaderLabels({QStringLiteral("NextPageID"), QStringLiteral("X"),
                               QStringLiteral("Y"), QStringLiteral("Width"),
                               QStringLiteral("Height"), QStringLiteral("Color"),
                               QStringLiteral("Text")});
    FitColumns(ltvPage);
    FitColumns(ltvHoter);
    mDocument.book.FontSize = 9.0f;
}

void frmMain::resizeEvent(QResizeEvent *)
{
    const double w = width();
    const double h = height();
    PlaceRect(framPage, 2, 2, w - 104, h / 2 - 4);
    PlaceRect(framHoter, 2, h / 2 + 4, w - 104, h / 2 - 4);
    // The lists sit 75 twips in from the frame's sides and 225 below its top, converted at
    // 15 twips per pixel: 5 pixels in, 15 below the top, 5 above the bottom.
    for (QGroupBox *frame : {framPage, framHoter}) {
        QWidget *list = frame == framPage ? static_cast<QWidget *>(ltvPage) : ltvHoter;
        PlaceRect(list, 75.0 / TwipsPerPixel, 225.0 / TwipsPerPixel,
                  (frame->width() * TwipsPerPixel - 150.0) / TwipsPerPixel,
                  (frame->height() * TwipsPerPixel - 300.0) / TwipsPerPixel);
    }
    for (int i = 0; i < 4; ++i) {
        PlaceRect(cmdPage->button(i), w - 95, 5 + 20 * i, 90, 18);
        PlaceRect(cmdHoter->button(i), w - 95, h / 2 + 5 + 20 * i, 90, 18);
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the list handles the press, which may select another row.
    if (watched == ltvPage->viewport() && event->type() == QEvent::MouseButtonPress)
        mRowAtPress = ltvPage->selectedItems().value(0);
    return QWidget::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    EndProgram();
}

void frmMain::FillRows(QTreeWidget *list, const QList<QStringList> &rows)
{
    mFilling = true;
    list->clear();
    for (const QStringList &row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(row));
    // As a report list does on its own: after a refill the first row is the selected one.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    FitColumns(list);
    mFilling = false;
}

void frmMain::SelectPageRow(int row)
{
    mFilling = true;
    ltvPage->setCurrentItem(ltvPage->topLevelItem(row));
    mFilling = false;
}

int frmMain::SelectedPage() const
{
    const QList<QTreeWidgetItem *> selected = ltvPage->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int page = ltvPage->indexOfTopLevelItem(selected.first());
    return page < mDocument.book.Pages.size() ? page : -1;
}

int frmMain::SelectedItem() const
{
    const int page = SelectedPage();
    const QList<QTreeWidgetItem *> selected = ltvHoter->selectedItems();
    if (page < 0 || selected.isEmpty())
        return -1;
    const int item = ltvHoter->indexOfTopLevelItem(selected.first());
    return item < mDocument.book.Pages[page].Hoters.size() ? item : -1;
}

void frmMain::RefreshltvPage()
{
    const Book &book = mDocument.book;
    QList<QStringList> rows;
    for (int i = 0; i < book.PageCount && i < book.Pages.size(); ++i) {
        const PageEntry &page = book.Pages[i];
        const QSize size = MeasurePicture(page.ImagePath);
        rows.append({NumberToText(i + 1), NumberToText(page.MidiId), NumberToText(size.width()),
                     NumberToText(size.height()), page.ImagePath});
    }
    FillRows(ltvPage, rows);
    RefreshltvHoter();
}

void frmMain::RefreshltvHoter()
{
    QList<QStringList> rows;
    if (const int page = SelectedPage(); page >= 0) {
        for (const HoterEntry &item : mDocument.book.Pages[page].Hoters) {
            rows.append({NumberToText(item.NextPageID), NumberToText(item.X),
                         NumberToText(item.Y), NumberToText(item.Width),
                         NumberToText(item.Height), item.Color, item.Text});
        }
    }
    FillRows(ltvHoter, rows);
}

void frmMain::RefreshPage()
{
    mPage->Clear();
    const QList<QTreeWidgetItem *> selected = ltvPage->selectedItems();
    const int page = SelectedPage();
    // The item commands act on the selected page whether or not its picture can be shown, so
    // the item list is its page's in any case; only the drawing and the music stop here.
    if (selected.isEmpty() || page < 0) {
        RefreshltvHoter();
        return;
    }
    ImageTest = LoadPicture(selected.first()->text(ImagePath));
    if (ImageTest.isNull()) {
        RefreshltvHoter();
        return;
    }
    mPage->DrawPicture(ImageTest);
    mPage->SetClientSize(ImageTest.size());
    RefreshltvHoter();

    if (!mPlayer)
        mPlayer = std::make_unique<MSPlayerClass>(mDocument.audio);
    mPlayer->DoStop();
    const PageEntry &entry = mDocument.book.Pages[page];
    const QString music = MusicFilePath(mDocument.library.midiFolder(), entry.MidiId);
    if (!music.isEmpty()) {
        mPlayer->setFileName(music);
        mPlayer->DoPlay();
    }

    for (const HoterEntry &item : entry.Hoters)
        mPage->PrintText(item.X, item.Y, ParseColor(item.Color), item.Text);
}

QString frmMain::ChooseFile()
{
    return mDocument.dialogs.OpenFile();
}

QSize frmMain::MeasurePicture(const QString &path)
{
    return lw::MeasurePicture(path);
}

void frmMain::ltvPage_ItemClick()
{
    RefreshPage();
}

QString frmMain::ChooseAcceptablePicture()
{
    const QString path = ChooseFile();
    if (path.isEmpty())
        return QString();
    const QSize size = MeasurePicture(path);
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels == 1) {
        mDocument.dialogs.MsgBox(QStringLiteral("图片格式不能识别"));
        return QString();
    }
    if (pixels > qint64(layout::MaxAdmittedPagePixels)) {
        mDocument.dialogs.MsgBox(TooLargeMessage(pixels));
        return QString();
    }
    return path;
}

void frmMain::cmdPage_Click(int index)
{
    Book &book = mDocument.book;
    if (book.BookName.isEmpty())
        return;
    switch (index) {
    case 0: { // "Add "
        const QString path = ChooseAcceptablePicture();
        if (path.isEmpty())
            return;
        book.AddPage(path);
        RefreshltvPage();
        RefreshPage();
        break;
    }
    case 1: { // "Edit"
        const int page = SelectedPage();
        if (page < 0)
            return;
        const QString path = ChooseAcceptablePicture();
        if (path.isEmpty())
            return;
        book.SetPagePicture(page, path);
        RefreshltvPage();
        RefreshPage();
        break;
    }
    case 2: { // "Del "
        const int page = SelectedPage();
        if (page < 0)
            return;
        book.DeletePage(page);
        RefreshltvPage();
        RefreshPage();
        break;
    }
    case 3: { // "MIDI ID": the preview is not redrawn
        const int page = SelectedPage();
        if (page < 0)
            return;
        const QString answer = mDocument.dialogs.InputBox(
            QStringLiteral("请输入MIDI编号，255表示不放音乐"), QStringLiteral("MIDI编号"),
            QStringLiteral("255"));
        const std::optional<int32_t> number = NumberFromText(answer);
        if (!number)
            return;
        book.SetMidiId(page, *number);
        RefreshltvPage();
        break;
    }
    default:
        break;
    }
}

void frmMain::cmdHoter_Click(int index)
{
    Book &book = mDocument.book;
    const int page = SelectedPage();
    if (page < 0)
        return;
    switch (index) {
    case 0: // "Add ": the preview is not redrawn
        book.AddBlankHoter(page);
        RefreshltvHoter();
        break;
    case 1: { // "Edit"
        const int item = SelectedItem();
        if (item < 0)
            return;
        {
            frmHoter editor(book, page, item, this);
            editor.exec();
        }
        RefreshPage();
        break;
    }
    case 2: { // "Del "
        const int item = SelectedItem();
        if (item < 0)
            return;
        book.DeleteHoter(page, item);
        RefreshPage();
        break;
    }
    case 3: { // "TxtBlock"
        const QTreeWidgetItem *row = ltvPage->selectedItems().first();
        {
            frmTextInsert dialog(book, page, row->text(ImageWidth), row->text(ImageHeight),
                                 mDocument.dialogs, this);
            dialog.exec();
        }
        RefreshPage();
        break;
    }
    default:
        break;
    }
}

} // namespace lw
