#pragma once

#include "ui/document.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace lw {

class MSPlayerClass;
class frmBookList;
class frmPage;

// The main window: the pages of the open book and the items of the selected page, each list
// with its four command buttons. It owns the preview and the book list windows, which it
// places beside itself at start-up, and the one music player.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(Document &document);
    ~frmMain() override;

    // Start-up: shows this window, the preview to its right and the book list to its left.
    void Load();

    // Refills the page list from the model, its first row selected; then the item list.
    void RefreshltvPage();
    // Refills the item list with the items of the selected page, its first row selected.
    void RefreshltvHoter();
    // Redraws the preview with the selected page and restarts the page's music; refills the
    // item list with that page's items, also when there is no picture to draw.
    void RefreshPage();
    // The file-open dialog: a full path, or an empty text.
    QString ChooseFile();
    // Width and height of a picture in whole pixels; 1 x 1 when it does not load.
    QSize MeasurePicture(const QString &path);

    // Click handlers of the two button arrays, given the button's index 0 to 3. The page
    // array's "MIDI ID" button stays disabled; its command is reachable only from here.
    void cmdPage_Click(int index);
    void cmdHoter_Click(int index);

    // 0-based positions of the selected page and item in the model; -1 when no row is selected.
    int SelectedPage() const;
    int SelectedItem() const;

    Document &document() { return mDocument; }
    Book &book() { return mDocument.book; }
    frmPage *pagePreview() const { return mPage; }
    frmBookList *bookList() const { return mBookList; }
    // Null until RefreshPage first needs it.
    MSPlayerClass *Player() const { return mPlayer.get(); }

    // Controls that the other windows and dialogs read and set.
    QGroupBox *framPage;
    QTreeWidget *ltvPage;
    QGroupBox *framHoter;
    QTreeWidget *ltvHoter;
    QButtonGroup *cmdPage;
    QButtonGroup *cmdHoter;
    // The measuring image; it also holds the picture RefreshPage draws.
    QImage ImageTest;

    // Makes the page row with this 0-based index the selected one, raising no click.
    void SelectPageRow(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ltvPage_ItemClick();
    // Steps shared by the page commands "Add " and "Edit": ask for a picture and check it.
    // Empty when the command ends here (cancelled, or refused with its message).
    QString ChooseAcceptablePicture();
    void FillRows(QTreeWidget *list, const QList<QStringList> &rows);

    Document &mDocument;
    frmPage *mPage = nullptr;
    frmBookList *mBookList = nullptr;
    std::unique_ptr<MSPlayerClass> mPlayer;
    bool mFilling = false; // rows selected by code raise no click
    QTreeWidgetItem *mRowAtPress = nullptr; // the page row selected when the mouse went down
};

} // namespace lw
