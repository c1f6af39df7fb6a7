#pragma once

#include "ui/editorcontext.h"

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
// places beside itself at start-up, and the one music player. The lists show the document and
// its selection; the commands go to the document, and every change comes back as its event.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(EditorContext &context);
    ~frmMain() override;

    // Start-up: shows this window, the preview to its right and the book list to its left.
    void Load();

    // Refills the page list from the document, the selected page's row selected; then the
    // item list.
    void RefreshltvPage();
    // Refills the item list with the items of the selected page, the selected item's row
    // selected.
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

    // 0-based positions of the document's selected page and item; -1 when none is selected.
    int SelectedPage() const;
    int SelectedItem() const;

    EditorContext &context() { return mContext; }
    BookDocument &document() { return mContext.document; }
    const Book &book() const { return mContext.document.book(); }
    frmPage *pagePreview() const { return mPage; }
    frmBookList *bookList() const { return mBookList; }
    // Null until RefreshPage first needs it.
    MSPlayerClass *Player() const { return mPlayer.get(); }

    QGroupBox *framPage;
    QTreeWidget *ltvPage;
    QGroupBox *framHoter;
    QTreeWidget *ltvHoter;
    QButtonGroup *cmdPage;
    QButtonGroup *cmdHoter;
    // The measuring image; it also holds the picture RefreshPage draws.
    QImage ImageTest;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ltvPage_ItemClick();
    // Draws the selected page's picture and texts on the preview, leaving the music alone;
    // false when there is no page or picture to draw.
    bool DrawPreview();
    void OnDocumentChanged(const ChangeEvent &event);
    // Selects the list row without raising a click.
    void SelectRow(QTreeWidget *list, int row);
    // Steps shared by the page commands "Add " and "Edit": ask for a picture and check it.
    // Empty when the command ends here (cancelled, or refused with its message).
    QString ChooseAcceptablePicture();
    void FillRows(QTreeWidget *list, const QList<QStringList> &rows, int selectedRow);

    EditorContext &mContext;
    frmPage *mPage = nullptr;
    frmBookList *mBookList = nullptr;
    std::unique_ptr<MSPlayerClass> mPlayer;
    bool mFilling = false; // rows selected by code raise no click
    int mShownPage = -1;   // the page whose items the item list shows
    QTreeWidgetItem *mRowAtPress = nullptr; // the page row selected when the mouse went down
};

} // namespace lw
