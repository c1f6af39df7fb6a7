/*
 * Creates the three handheld actions once per main window and routes them to the handheld view and
 * the Play window, each a single window made on first use and tracked through a QPointer. Play
 * copies the open book and assembles a cartridge image in memory. When the book's music choice is
 * on, it adds the tunes without writing the tune cache. Only on success does it show the Play
 * window and start it at the given page. InstallHandheldActions attaches the same three action
 * objects to the main window, the book list, the page list and the preview, so one set of
 * shortcuts serves them all; the handheld and Play windows get the two play actions too.
 */
#include "ui/handheldactions.h"

#include "media/tunecache.h"
#include "rom/makerom.h"
#include "rom/musicdata.h"
#include "ui/editorcontext.h"
#include "ui/frmbooklist.h"
#include "ui/frmhandheld.h"
#include "ui/frmmain.h"
#include "ui/frmpage.h"
#include "ui/frmplay.h"

#include <QAction>
#include <QKeySequence>
#include <QTreeWidget>

namespace lw {

// The actions are children of this object, which is itself parented to the main window, so they
// live exactly as long as it.
HandheldActions::HandheldActions(frmMain &main)
    : QObject(&main)
    , mMain(main)
    , mContext(main.context())
    , mView(new QAction(QStringLiteral("Handheld view"), this))
    , mPlay(new QAction(QStringLiteral("Play"), this))
    , mPlayFromPage(new QAction(QStringLiteral("Play from this page"), this))
{
    mView->setObjectName(QStringLiteral("actHandheldView"));
    mPlay->setObjectName(QStringLiteral("actPlay"));
    mPlayFromPage->setObjectName(QStringLiteral("actPlayFromPage"));
    mView->setShortcut(QKeySequence(Qt::Key_F6));
    mPlay->setShortcut(QKeySequence(Qt::Key_F5));
    mPlayFromPage->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    for (QAction *action : {mView, mPlay, mPlayFromPage}) {
        // With WindowShortcut a key fires only in a window the action has been added to, which is
        // why the same actions are added to every window that should answer them.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    connect(mView, &QAction::triggered, this, [this] { ShowHandheldView(); });
    connect(mPlay, &QAction::triggered, this, [this] { Play(); });
    // A negative selected page is raised to 0, so this action never passes a negative start page,
    // unlike the plain Play action with its default of -1.
    connect(mPlayFromPage, &QAction::triggered, this,
            [this] { Play(std::max(0, mContext.document.selectedPage())); });
}

frmHandheld *HandheldActions::handheldView() const
{
    return mHandheld;
}

frmPlay *HandheldActions::playWindow() const
{
    return mPlayWindow;
}

frmHandheld *HandheldActions::ShowHandheldView()
{
    // A QPointer turns null once its window is deleted, so a destroyed view is built again here;
    // otherwise the existing window is reused.
    if (!mHandheld) {
        mHandheld = new frmHandheld(mContext.document, &mMain);
        mHandheld->addActions({mPlay, mPlayFromPage});
        // Beside the preview, where the author looks.
        if (const frmPage *preview = mMain.pagePreview())
            mHandheld->move(preview->frameGeometry().topRight());
    }
    mHandheld->show();
    mHandheld->raise();
    mHandheld->activateWindow();
    return mHandheld;
}

frmPlay *HandheldActions::Play(int startPage)
{
    const BookDocument &document = mContext.document;
    if (!document.hasBook())
        return nullptr;
    // The build works on a copy: the book in the editor stays as it is.
    const Book book = document.book();
    RomBuild build = AssembleBookRom(book, mContext.library);
    // With "Music on the handheld" the tunes come along, rendered in memory when not cached:
    // playing writes nothing into the library.
    if (build.ok && mContext.music.isOn(mContext.library, book.BookName)) {
        CachedTuneRenderer tunes(mContext.library);
        tunes.setWritesCache(false);
        // A failure writes its reason into build.reason, so the message box below names it.
        if (!AddBookMusic(build.image, book, mContext.library, tunes, &build.reason))
            build.ok = false;
    }
    if (!build.ok) {
        mContext.dialogs.MsgBox(QStringLiteral("制作不成功"), Dialogs::Buttons::Ok, build.reason);
        return nullptr;
    }
    // As with the view, one Play window is reused while it exists; each call hands it a freshly
    // built image.
    if (!mPlayWindow) {
        mPlayWindow = new frmPlay(&mMain);
        mPlayWindow->addActions({mPlay, mPlayFromPage});
    }
    mPlayWindow->show();
    mPlayWindow->raise();
    mPlayWindow->activateWindow();
    mPlayWindow->setFocus();
    mPlayWindow->Start(build.image, startPage);
    return mPlayWindow;
}

HandheldActions *InstallHandheldActions(frmMain &main)
{
    // Parented to the main window by its constructor, so the caller never deletes it.
    auto *actions = new HandheldActions(main);
    const QList<QAction *> all{actions->viewAction(), actions->playAction(),
                               actions->playFromPageAction()};
    // The same actions everywhere: their shortcuts work in each of the three windows.
    main.addActions(all);
    if (frmBookList *list = main.bookList())
        list->addActions(all);
    main.ltvPage->addActions(all);
    // ActionsContextMenu makes the page list's right-click menu exactly the actions added to it.
    main.ltvPage->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (frmPage *preview = main.pagePreview()) {
        preview->addActions(all);
        preview->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    return actions;
}

} // namespace lw
