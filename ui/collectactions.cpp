/*
 * Adds a "Collect pictures" entry to the right-click menu of the main window's page list. When
 * chosen, it asks the document to collect the open book's pictures into the library, and shows any
 * problems the document reports.
 */
#include "ui/collectactions.h"

#include "ui/frmmain.h"

#include <QAction>
#include <QDir>
#include <QTreeWidget>

namespace lw {

QAction *InstallCollectActions(frmMain &main)
{
    auto *collect = new QAction(QStringLiteral("Collect pictures"), &main);
    collect->setObjectName(QStringLiteral("actCollectPictures"));
    EditorContext &context = main.context();
    QObject::connect(collect, &QAction::triggered, &main, [&context] {
        // With no book open, the action does nothing.
        if (!context.document.hasBook())
            return;
        const CollectedPictures collected = context.document.collectPictures(context.library);
        if (collected.problems.isEmpty())
            return;
        context.dialogs.MsgBox(QStringLiteral("有图片没有收集到，这些页面仍指向原来的位置"),
                               Dialogs::Buttons::Ok, collected.problems.join(u'\n'));
    });
    main.ltvPage->addAction(collect);
    // ActionsContextMenu turns the actions added to the widget into its right-click menu.
    main.ltvPage->setContextMenuPolicy(Qt::ActionsContextMenu);
    return collect;
}

} // namespace lw
