/*
 * Adds application-wide shortcuts that click the book list's New, Save and MakeROM buttons. It
 * adds the library-in-use line to the book list's tooltip and creates the F1 About action, shared
 * by the main window and the book list's context menu. A shortcut clicks its button only while
 * that button is enabled, so it follows the button's own state. The About box is looked up among
 * the main window's children before a new one is made.
 */
#include "ui/helpactions.h"

#include "model/librarylocation.h"
#include "ui/aboutbox.h"
#include "ui/frmbooklist.h"
#include "ui/frmmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>

namespace lw {

namespace {

// The book list's buttons the shortcuts click: New, Save, MakeROM.
struct BookShortcut
{
    const char *keys;
    int button;
};
// The numbers are the button group's ids: 0, 2 and 3.
constexpr BookShortcut BookShortcuts[] = {{"Ctrl+N", 0}, {"Ctrl+S", 2}, {"Ctrl+B", 3}};

} // namespace

void InstallHelpActions(frmMain &main)
{
    frmBookList *list = main.bookList();
    for (const BookShortcut &entry : BookShortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(entry.keys)), &main);
        shortcut->setObjectName(QStringLiteral("shortcut ") + QLatin1StringView(entry.keys));
        // In the preview and the book list as in the main window.
        shortcut->setContext(Qt::ApplicationShortcut);
        QAbstractButton *button = list->cmdBookList->button(entry.button);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // The check keeps a shortcut from acting while its button cannot be pressed.
            if (button->isEnabled())
                button->click();
        });
    }

    // The library is located once; the About lambda captures this value by copy.
    const LibraryLocation library = LocateLibrary(main.context().library.rootFolder());
    list->lstBook->setToolTip(list->lstBook->toolTip() + u'\n' + LibraryInUseText(library));

    auto *about = new QAction(QStringLiteral("About Leafwork"), &main);
    about->setObjectName(QStringLiteral("actAbout"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutContext(Qt::ApplicationShortcut);
    about->setShortcutVisibleInContextMenu(true);
    // One box, not modal: the author can keep it open beside the windows.
    QObject::connect(about, &QAction::triggered, &main, [&main, library] {
        // findChild searches every descendant of the main window, so a box made earlier is found
        // and reused.
        AboutBox *box = main.findChild<AboutBox *>();
        if (!box)
            box = new AboutBox(library, &main);
        box->show();
        box->raise();
        box->activateWindow();
    });
    main.addAction(about);
    list->lstBook->addAction(about);
    list->lstBook->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace lw
