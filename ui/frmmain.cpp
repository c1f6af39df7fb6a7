#include "ui/frmmain.h"

#include "engine/common/booklayout.h"
#include "media/msplayerclass.h"
#include "model/numbertext.h"
#include "rom/encodings.h"
#include "rom/picture.h"
#include "ui/buttonarray.h"
#include "ui/collectactions.h"
#include "ui/deletepagequestion.h"
#include "ui/endprogram.h"
#include "ui/frmbooklist.h"
#include "ui/frmhoter.h"
#include "ui/frmpage.h"
#include "ui/frmtextinsert.h"
#include "ui/linkmapactions.h"
#include "ui/handheldactions.h"
#include "ui/handheldlinkmap.h"
#include "ui/handheldmusic.h"
#include "ui/helpactions.h"
#include "model/musictext.h"
#include "ui/tooltiptexts.h"
#include "ui/twips.h"
#include "ui/undoactions.h"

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

frmMain::frmMain(EditorContext &context)
    : QWidget(nullptr)
    , mContext(context)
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
    connect(ltvHoter, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = ltvHoter->selectedItems();
        if (!mFilling && !selected.isEmpty())
            document().selectItem(ltvHoter->indexOfTopLevelItem(selected.first()));
    });
    connect(ltvPage, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item == mRowAtPress)
            ltvPage_ItemClick();
    });
    ltvPage->viewport()->installEventFilter(this);

    mPage = new frmPage(*this);
    mBookList = new frmBookList(*this);
    connect(&document(), &BookDocument::changed, this, &frmMain::OnDocumentChanged);
    AddUndoRedoActions(this, document().undoStack());
    // A click on the preview that opens no other page draws the page shown again.
    connect(mPage, &frmPage::redrawRequested, this, &frmMain::RefreshPage);
    LinkMapWindow *linkMap = InstallLinkMapActions(*this);
    // The handheld view and Play: context menus and shortcuts of their own.
    HandheldActions *handheld = InstallHandheldActions(*this);
    ConnectLinkMapToHandheldView(*linkMap, *handheld, document());
    InstallCollectActions(*this);
    InstallHandheldMusicAction(*this);
    ApplyToolTips(this, "frmMain");
    InstallHelpActions(*this);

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

    ltvPage->setHeaderLabels({QStringLiteral("PageID"), QStringLiteral("MIDIID"),
                              QStringLiteral("ImageWidth"), QStringLiteral("ImageHeight"),
                              QStringLiteral("ImagePath")});
    ltvHoter->setHeaderLabels({QStringLiteral("NextPageID"), QStringLiteral("X"),
                               QStringLiteral("Y"), QStringLiteral("Width"),
                               QStringLiteral("Height"), QStringLiteral("Color"),
                               QStringLiteral("Text")});
    FitColumns(ltvPage);
    FitColumns(ltvHoter);
    mBookList->OfferRecovery();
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
    CloseProgram(mContext, event);
}

void frmMain::FillRows(QTreeWidget *list, const QList<QStringList> &rows, int selectedRow)
{
    mFilling = true;
    list->clear();
    for (const QStringList &row : rows)
        list->addTopLevelItem(new QTreeWidgetItem(row));
    FitColumns(list);
    mFilling = false;
    SelectRow(list, selectedRow);
}

void frmMain::SelectRow(QTreeWidget *list, int row)
{
    mFilling = true;
    if (QTreeWidgetItem *item = list->topLevelItem(row))
        list->setCurrentItem(item);
    else
        list->clearSelection();
    mFilling = false;
}

int frmMain::SelectedPage() const
{
    return mContext.document.selectedPage();
}

int frmMain::SelectedItem() const
{
    return mContext.document.selectedItem();
}

void frmMain::OnDocumentChanged(const ChangeEvent &event)
{
    using Kind = ChangeEvent::Kind;
    switch (event.kind) {
    case Kind::BookReplaced:
        setWindowTitle(QStringLiteral("Leafwork - ") + book().BookName);
        RefreshltvPage();
        RefreshPage();
        break;
    case Kind::PagesInserted:
    case Kind::PagesRemoved:
    case Kind::PagesChanged:
    case Kind::BookChanged:
        RefreshltvPage();
        if (event.refreshesPage)
            RefreshPage();
        break;
    case Kind::ItemsInserted:
    case Kind::ItemsRemoved:
    case Kind::ItemsChanged:
        // Undo and redo may change items of another page than the one shown: it is selected.
        if (SelectedPage() != mShownPage)
            SelectRow(ltvPage, SelectedPage());
        if (event.refreshesPage) {
            RefreshPage();
        } else {
            RefreshltvHoter();
            // An item moved with the mouse: the texts where they now are, the music playing on.
            if (event.redrawsPreview)
                DrawPreview();
        }
        break;
    case Kind::SelectionChanged:
        if (SelectedPage() != mShownPage) {
            SelectRow(ltvPage, SelectedPage());
            RefreshPage();
        } else {
            SelectRow(ltvHoter, SelectedItem());
        }
        break;
    case Kind::ModifiedChanged:
        break;
    }
}

void frmMain::RefreshltvPage()
{
    const Book &book = this->book();
    QList<QStringList> rows;
    for (int i = 0; i < document().pageCount(); ++i) {
        const PageEntry &page = book.Pages[i];
        const QSize size = MeasurePicture(page.ImagePath);
        rows.append({NumberToText(i + 1), NumberToText(page.MidiId), NumberToText(size.width()),
                     NumberToText(size.height()), page.ImagePath});
    }
    FillRows(ltvPage, rows, SelectedPage());
    RefreshltvHoter();
}

void frmMain::RefreshltvHoter()
{
    QList<QStringList> rows;
    mShownPage = SelectedPage();
    if (const PageEntry *page = document().page(mShownPage)) {
        for (const HoterEntry &item : page->Hoters) {
            rows.append({NumberToText(item.NextPageID), NumberToText(item.X),
                         NumberToText(item.Y), NumberToText(item.Width),
                         NumberToText(item.Height), item.Color, item.Text});
        }
    }
    FillRows(ltvHoter, rows, SelectedItem());
}

void frmMain::RefreshPage()
{
    // The item commands act on the selected page whether or not its picture can be shown, so
    // the item list is its page's in any case; only the music stops here.
    const bool drawn = DrawPreview();
    RefreshltvHoter();
    if (!drawn)
        return;

    if (!mPlayer)
        mPlayer = std::make_unique<MSPlayerClass>(mContext.audio);
    mPlayer->DoStop();
    const QString music =
        MusicFilePath(mContext.library.midiFolder(), document().page(SelectedPage())->MidiId);
    if (!music.isEmpty()) {
        mPlayer->setFileName(music);
        mPlayer->DoPlay();
    }
}

bool frmMain::DrawPreview()
{
    mPage->Clear();
    const PageEntry *entry = document().page(SelectedPage());
    if (!entry)
        return false;
    ImageTest = LoadPicture(entry->ImagePath);
    if (ImageTest.isNull())
        return false;
    mPage->DrawPicture(ImageTest);
    mPage->SetClientSize(ImageTest.size());
    for (const HoterEntry &item : entry->Hoters)
        mPage->PrintText(item.X, item.Y, ParseColor(item.Color), item.Text);
    return true;
}

QString frmMain::ChooseFile()
{
    return mContext.dialogs.OpenFile();
}

QSize frmMain::MeasurePicture(const QString &path)
{
    return lw::MeasurePicture(path);
}

void frmMain::ltvPage_ItemClick()
{
    const QList<QTreeWidgetItem *> selected = ltvPage->selectedItems();
    const int row = selected.isEmpty() ? -1 : ltvPage->indexOfTopLevelItem(selected.first());
    if (row >= 0 && row != SelectedPage())
        document().selectPage(row); // the document's announcement redraws
    else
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
        mContext.dialogs.MsgBox(QStringLiteral("图片格式不能识别"));
        return QString();
    }
    if (pixels > qint64(layout::MaxAdmittedPagePixels)) {
        mContext.dialogs.MsgBox(TooLargeMessage(pixels));
        return QString();
    }
    return path;
}

void frmMain::cmdPage_Click(int index)
{
    BookDocument &document = this->document();
    if (!document.hasBook())
        return;
    const int page = SelectedPage();
    switch (index) {
    case 0: { // "Add "
        const QString path = ChooseAcceptablePicture();
        if (!path.isEmpty())
            document.addPage(path);
        break;
    }
    case 1: { // "Edit"
        if (page < 0)
            return;
        const QString path = ChooseAcceptablePicture();
        if (!path.isEmpty())
            document.setPagePicture(page, path);
        break;
    }
    case 2: // "Del ": asks first when links of other pages would lead elsewhere
        if (page < 0)
            return;
        switch (AskHowToDeletePage(book(), page, mContext.dialogs)) {
        case Dialogs::Answer::KeepLinks:
            document.deletePageKeepingLinks(page);
            break;
        case Dialogs::Answer::Delete:
            document.deletePage(page);
            break;
        default:
            break;
        }
        break;
    case 3: { // "MIDI ID": the preview is not redrawn
        if (page < 0)
            return;
        const QString answer = mContext.dialogs.InputBox(
            QStringLiteral("请输入MIDI编号，255表示不放音乐"), QStringLiteral("MIDI编号"),
            QStringLiteral("255"));
        if (const std::optional<int32_t> number = NumberFromText(answer))
            document.setMidiId(page, *number);
        break;
    }
    default:
        break;
    }
}

void frmMain::cmdHoter_Click(int index)
{
    BookDocument &document = this->document();
    const int page = SelectedPage();
    if (page < 0)
        return;
    const int item = SelectedItem();
    switch (index) {
    case 0: // "Add ": the preview is not redrawn
        document.addBlankItem(page);
        break;
    case 1: { // "Edit"
        if (item < 0)
            return;
        frmHoter editor(*document.item(page, item), document.pageCount(), mContext.dialogs,
                        this);
        if (editor.exec() == QDialog::Accepted && editor.Item() != *document.item(page, item))
            document.editItem(page, item, editor.Item());
        else
            RefreshPage(); // the page is drawn again however the dialog closed
        break;
    }
    case 2: // "Del "
        if (item >= 0)
            document.deleteItem(page, item);
        break;
    case 3: { // "TxtBlock"
        const QSize size = MeasurePicture(document.page(page)->ImagePath);
        frmTextInsert dialog(NumberToText(size.width()), NumberToText(size.height()),
                             mContext.dialogs, this);
        if (dialog.exec() == QDialog::Accepted && !dialog.Items().isEmpty())
            document.appendItems(page, dialog.Items());
        else
            RefreshPage();
        break;
    }
    default:
        break;
    }
}

} // namespace lw
