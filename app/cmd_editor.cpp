#include "app/commands.h"

#include "platform/qtdialogs.h"
#include "ui/editorcontext.h"
#include "ui/frmmain.h"

#include <QApplication>

namespace lw {

int RunEditor(int &argc, char **argv, const QString &libraryFolder)
{
    QApplication app(argc, argv);
    const LibraryLocation location = FindLibrary(libraryFolder);
    const Library library(location.folder);
    // The editor needs the four folders; a library that cannot have them still opens, empty.
    OpenLibrary(location);
    library.EnsureFolders();
    QtDialogs dialogs;
    EditorContext context(library, dialogs);
    frmMain main(context);
    main.Load();
    return app.exec();
}

} // namespace lw
