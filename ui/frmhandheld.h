#pragma once

#include "handheld/rastercache.h"
#include "model/document/changeevent.h"

#include <QByteArray>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace lw {

class BookDocument;
class HandheldViewWidget;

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
    // The page shown, -1 for none.
    int shownPage() const { return mShownPage; }
    // What the window says of the page (its number, why the build would stop).
    QString statusText() const;

    // Draws the selected page again (the view kept when it is the page already shown).
    void Refresh();

private:
    void OnDocumentChanged(const ChangeEvent &event);
    void ApplyOverlays();

    BookDocument &mDocument;
    QByteArray mGlyphTable;
    RasterCache mRasters;
    HandheldViewWidget *mView;
    QComboBox *mZoom;
    QCheckBox *mLinks;
    QCheckBox *mShortened;
    QLabel *mStatus;
    int mShownPage = -1;
    QString mShownPicture;
};

} // namespace lw
