/*
 * Creates the link map window for the main window's document, starting hidden, and an action that
 * shows, raises and focuses it. The action is added to both the main window and the page list.
 */
#include "ui/linkmapactions.h"

#include "ui/frmmain.h"
#include "ui/linkmapwindow.h"
#include "ui/undoactions.h"

#include <QAction>
#include <QKeySequence>
#include <QTreeWidget>

namespace lw {

LinkMapWindow *InstallLinkMapActions(frmMain &main)
{
    auto *map = new LinkMapWindow(main.document(), &main);
    auto *open = new QAction(QStringLiteral("Link map"), &main);
    open->setObjectName(QStringLiteral("actionLinkMap"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    open->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(open, &QAction::triggered, map, [map] {
        map->show();
        map->raise();
        map->activateWindow();
    });
    AddUndoRedoActions(map, main.document().undoStack());
    main.addAction(open);
    main.ltvPage->addAction(open);
    // With ActionsContextMenu, the page list's right-click menu lists its actions, and that is how
    // "Link map" appears there.
    main.ltvPage->setContextMenuPolicy(Qt::ActionsContextMenu);
    return map;
}

} // namespace lw
