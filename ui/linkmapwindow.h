#pragma once

#include <QWidget>

#include <functional>

#include "linkmap/pagethumbnails.h"

namespace lw {

class BookDocument;
class LinkMapScene;
class LinkMapView;
struct ChangeEvent;

// The open book as a map of pages and links. It follows every change of the document while it
// is shown: an edit of items redraws that page's arrows, a new or removed page lays the map
// out again. A click on a page selects it in the editor; a double click asks for the handheld
// view of that page. The context menu fits the whole book, lays the map out again and exports
// it as PNG or SVG.
class LinkMapWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LinkMapWindow(BookDocument &document, QWidget *parent = nullptr);
    ~LinkMapWindow() override;

    LinkMapScene &scene() { return *mScene; }
    LinkMapView &view() { return *mView; }

    // Pictures for the page nodes; none: the page pictures as the cartridge builder converts
    // them.
    void setThumbnailProvider(ThumbnailProvider provider);
    // Where an export goes: asked for each export, the format named by the filter ("PNG" or
    // "SVG"). An empty answer cancels. A file dialog unless replaced.
    void setExportPathChooser(std::function<QString(const QString &format)> chooser);
    // Asks for a path and writes the map there; false when cancelled or failed.
    bool exportAs(const QString &format);
    // The map laid out anew from the document (also when hidden).
    void layOutAgain();

signals:
    void openHandheldView(int page);

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnDocumentChanged(const ChangeEvent &event);

    BookDocument &mDocument;
    LinkMapScene *mScene;
    LinkMapView *mView;
    std::function<QString(const QString &)> mChooseExportPath;
    bool mStale = true;   // changes came while hidden: lay out when shown
    bool mFitPending = true;
};

} // namespace lw
