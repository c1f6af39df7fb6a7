#pragma once

#include "handheld/rastercache.h"
#include "model/document/changeevent.h"

#include <QByteArray>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QAction;
class QLabel;
class QToolButton;

namespace lw {

class BookDocument;
class HandheldViewWidget;
class ItemLayoutOverlay;

// The selected page as the handheld shows it once settled, at 1x to 4x. It follows the
// document: another page selected, or any edit, shows at once.
class frmHandheld : public QWidget
{
    Q_OBJECT

public:
    explicit frmHandheld(BookDocument &document, QWidget *owner = nullptr);

    HandheldViewWidget *view() const { return mView; }
    QComboBox *zoomBox() const { return mZoom; }
    QCheckBox *linksBox() const { return mLinks; }
    QCheckBox *shortenedBox() const { return mShortened; }
    // Layout mode: the items of the page placed with the mouse and the arrow keys over the
    // view, instead of the view moving.
    QAction *layoutModeAction() const { return mLayoutMode; }
    ItemLayoutOverlay *layoutOverlay() const { return mOverlay; }
    // The page shown, -1 for none.
    int shownPage() const { return mShownPage; }
    // What the window says of the page (its number, why the build would stop).
    QString statusText() const;

    // Draws the selected page again (the view kept when it is the page already shown).
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnDocumentChanged(const ChangeEvent &event);
    void ApplyOverlays();
    void SetLayoutMode(bool on);
    // Lays the layout overlay over the view as it is now (zoom and scroll).
    void FollowView();

    BookDocument &mDocument;
    QByteArray mGlyphTable;
    RasterCache mRasters;
    HandheldViewWidget *mView;
    QComboBox *mZoom;
    QCheckBox *mLinks;
    QCheckBox *mShortened;
    QLabel *mStatus;
    QAction *mLayoutMode;
    QToolButton *mLayoutButton;
    ItemLayoutOverlay *mOverlay;
    int mShownPage = -1;
    QString mShownPicture;
};

} // namespace lw
