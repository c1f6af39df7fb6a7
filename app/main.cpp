// The leafwork executable: the editor, and a command line over the same core for scripting.
#include "app/commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

struct Command
{
    const char *name;
    const char *usage;
    int (*run)(const lw::CommandContext &);
};

// One line per command.
const Command Commands[] = {
    {"list", "list                prints the book names, one per line", lw::RunList},
    {"export", "export BOOK         prints the book as UTF-8 JSON", lw::RunExport},
    {"import", "import BOOK         saves the JSON on standard input as the book", lw::RunImport},
    {"make-rom", "make-rom [--music] BOOK\n"
                 "                      builds the cartridge image Book/BOOK.GBA; with --music\n"
                 "                      the page tunes play on the handheld", lw::RunMakeRom},
    {"check", "check BOOK          lists what would stop the build or show wrongly", lw::RunCheck},
    {"render", "render BOOK PAGE FILE.png\n"
               "                      writes page PAGE (from 0) as the handheld shows it,\n"
               "                      240 x 160", lw::RunRender},
};

struct CommandLine
{
    bool help = false;
    bool music = false; // make-rom: the page tunes play on the handheld
    QString library; // empty: the program folder
    QString command;
    QStringList arguments;
    QString error;
};

// Options may stand anywhere; "--" ends them, so that a book may be called "-x".
CommandLine ParseCommandLine(int argc, char **argv)
{
    CommandLine line;
    bool options = true;
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        // An argument that is not valid text would name another file than the one meant.
        args.append(QFile::decodeName(argv[i]));
        if (QFile::encodeName(args.back()) != QByteArrayView(argv[i])) {
            line.error =
                QStringLiteral("argument %1 is not valid text: %2").arg(i).arg(args.back());
            return line;
        }
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (options && arg == QLatin1StringView("--")) {
            options = false;
        } else if (options && (arg == QLatin1StringView("--help") || arg == QLatin1StringView("-h"))) {
            line.help = true;
        } else if (options && arg == QLatin1StringView("--music")) {
            line.music = true;
        } else if (options && arg == QLatin1StringView("--library")) {
            if (++i == args.size()) {
                line.error = QStringLiteral("--library needs a folder");
                return line;
            }
            line.library = args[i];
        } else if (options && arg.startsWith(QLatin1StringView("--library="))) {
            line.library = arg.sliced(10);
        } else if (options && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            line.error = QStringLiteral("unknown option %1").arg(arg);
            return line;
        } else if (line.command.isEmpty()) {
            line.command = arg;
        } else {
            line.arguments.append(arg);
        }
    }
    return line;
}

int PrintHelp()
{
    QByteArray text = "usage: leafwork [--library DIR] COMMAND [ARGUMENTS]\n"
                      "       leafwork [--library DIR]   opens the editor\n"
                      "\n"
                      "Makes picture books for the Game Boy Advance. Commands:\n";
    for (const Command &command : Commands)
        text += QByteArray("  ") + command.usage + '\n';
    text += "\n"
            "  --library DIR       the library folder (Page, Book, Logo, MIDI; created when\n"
            "                      missing) instead of the program folder\n"
            "  --help              prints this help\n"
            "\n"
            "BOOK is a book name, the name of a file in the Page folder, never a path.\n"
            "Exit status: 0 done, 1 failed, 2 wrong command line or book name.\n";
    lw::PrintOut(text);
    return lw::ExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    const CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.isEmpty()) {
        lw::PrintError(line.error);
        return lw::ExitUsage;
    }
    if (line.help)
        return PrintHelp();
    if (line.command.isEmpty())
        return lw::RunEditor(argc, argv, line.library);

    QCoreApplication app(argc, argv);
    const Command *command = nullptr;
    for (const Command &candidate : Commands) {
        if (line.command == QLatin1StringView(candidate.name))
            command = &candidate;
    }
    if (!command) {
        lw::PrintError(QStringLiteral("unknown command %1 (see leafwork --help)").arg(line.command));
        return lw::ExitUsage;
    }
    if (line.music && command->run != lw::RunMakeRom) {
        lw::PrintError(QStringLiteral("--music is an option of make-rom only"));
        return lw::ExitUsage;
    }
    if (!line.library.isEmpty() && !QFileInfo(line.library).isDir()) {
        lw::PrintError((QFileInfo::exists(line.library)
                            ? QStringLiteral("the library %1 is not a folder")
                            : QStringLiteral("the library folder %1 does not exist"))
                           .arg(line.library));
        return lw::ExitFailure;
    }
    const lw::CommandContext context{
        line.library.isEmpty() ? lw::Library() : lw::Library(line.library),
        line.arguments,
        line.music,
    };
    return command->run(context);
}
