// A program for the crash-recovery test: opens a book of a library in the editor, edits it,
// says so on standard output and goes on running until it is killed.
#include "platform/scripteddialogs.h"
#include "ui/editorcontext.h"
#include "ui/frmbooklist.h"
#include "ui/frmmain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    lw::ScriptedDialogs dialogs;
    lw::EditorContext context(lw::Library(QString::fromLocal8Bit(argv[1])), dialogs,
                              lw::MidiSynth::Output::Buffer);
    lw::frmMain main(context);
    main.Load();
    main.bookList()->SelectBook(QString::fromLocal8Bit(argv[2]));
    main.cmdHoter_Click(0);            // a blank item on page 1
    context.document.setMidiId(0, 42); // and a music number
    std::puts("edited");
    std::fflush(stdout);
    return app.exec();
}
