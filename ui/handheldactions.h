#pragma once

#include <QObject>
#include <QPointer>

class QAction;

namespace lw {

struct EditorContext;
class frmHandheld;
class frmMain;
class frmPlay;

// The handheld view and Play, reached from the main window, the page list's and the preview's
// context menus, and by their shortcuts in the three windows. There is one Play window: playing
// again restarts it with the book as it is now.
class HandheldActions : public QObject
{
    Q_OBJECT

public:
    explicit HandheldActions(frmMain &main);

    QAction *viewAction() const { return mView; }
    QAction *playAction() const { return mPlay; }
    QAction *playFromPageAction() const { return mPlayFromPage; }

    // Shows the handheld view of the selected page.
    frmHandheld *ShowHandheldView();
    // Builds the book as it stands in the editor (into memory only, from a copy) and plays it,
    // from power-on or from page `startPage`. A book that cannot be built shows why, as
    // MakeROM does, and opens nothing. Null when nothing was played.
    frmPlay *Play(int startPage = -1);

    frmHandheld *handheldView() const;
    frmPlay *playWindow() const;

private:
    frmMain &mMain;
    EditorContext &mContext;
    QAction *mView;
    QAction *mPlay;
    QAction *mPlayFromPage;
    QPointer<frmHandheld> mHandheld;
    QPointer<frmPlay> mPlayWindow;
};

// Adds the actions to the main window and its preview and book list windows; gives them.
HandheldActions *InstallHandheldActions(frmMain &main);

} // namespace lw
