// leafwork_screenshots LIBRARY FOLDER: opens the book Demo of the library in the editor, shows
// its second page in the handheld view (link marks on) and plays the book from that page, then
// writes both windows as PNG files into FOLDER; then the handheld view once more in layout mode.
#include "model/bookfile.h"
#include "model/library.h"
#include "platform/scripteddialogs.h"
#include "ui/editorcontext.h"
#include "ui/frmhandheld.h"
#include "ui/frmmain.h"
#include "ui/frmplay.h"
#include "ui/handheldactions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

namespace {

void Wait(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool Save(QWidget *window, const QString &path)
{
    if (window->grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: leafwork_screenshots LIBRARY FOLDER\n");
        return 2;
    }
    const lw::Library library(QString::fromLocal8Bit(argv[1]));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);

    lw::Book demo;
    demo.BookName = QStringLiteral("Demo");
    lw::LoadBook(library, demo);
    if (demo.Pages.size() < 2) {
        std::fprintf(stderr, "the library has no demo book of two pages\n");
        return 1;
    }
    lw::ScriptedDialogs dialogs;
    lw::EditorContext context(library, dialogs, lw::MidiSynth::Output::Buffer);
    lw::frmMain main(context);
    main.Load();
    context.document.resetBook(demo);
    context.document.selectPage(1);

    auto *actions = main.findChild<lw::HandheldActions *>();
    lw::frmHandheld *view = actions->ShowHandheldView();
    view->linksBox()->setChecked(true);
    lw::frmPlay *play = actions->Play(1);
    if (!play)
        return 1;
    for (int i = 0; i < 400 && (play->booting() || play->framesShown() == 0); ++i)
        Wait(10);
    // The pointer moved a little, so the screenshot shows it over the page.
    play->setHeldKeys(lw::emu::KeyUp | lw::emu::KeyLeft);
    Wait(300);
    play->setHeldKeys(0);
    Wait(200);

    const bool saved = Save(view, QDir(folder).filePath(QStringLiteral("handheld-view.png")))
                       && Save(play, QDir(folder).filePath(QStringLiteral("play.png")));
    if (!saved)
        return 1;

    // Layout mode with the page's first item selected.
    view->linksBox()->setChecked(false);
    view->layoutModeAction()->setChecked(true);
    context.document.selectItem(0);
    Wait(100);
    return Save(view, QDir(folder).filePath(QStringLiteral("layout-mode.png"))) ? 0 : 1;
}
