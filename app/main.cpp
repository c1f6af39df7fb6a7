// The leafwork executable: the editor, and a command line over the same core for scripting.
#include "app/commands.h"
#include "model/librarylocation.h"
#include "platform/version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

// One entry of the command table: the word matched against the first non-option argument, its two
// help texts, and the function main runs once the library is open.
struct Command
{
    const char *name;
    // PrintCommandHelp takes the synopsis as everything before the first double space, so the
    // usage text must have two spaces between synopsis and description and none inside the
    // synopsis.
    const char *usage; // one line of the general help
    const char *about; // what COMMAND --help adds under the command's usage line
    // Its return value becomes the process exit status.
    int (*run)(const lw::CommandContext &);
};

// The order here is the order of the general help; FindCommand returns the first entry whose name
// matches, so a later entry with a repeated name could never run.
const Command Commands[] = {
    {"list", "list                prints the book names, one per line",
     "Prints the names of the library's books (the files of its Page folder), one per line,\n"
     "sorted without regard to letter case.\n",
     lw::RunList},
    {"export", "export BOOK         prints the book as UTF-8 JSON",
     "Prints every field of the book file Page/BOOK as UTF-8 JSON on standard output.\n",
     lw::RunExport},
    {"import", "import BOOK         saves the JSON on standard input as the book",
     "Reads a book as JSON (the form export prints) from standard input and saves it as\n"
     "Page/BOOK, replacing the file whole. Bad JSON changes nothing.\n",
     lw::RunImport},
    {"make-rom", "make-rom [--music] BOOK  builds the cartridge image Book/BOOK.GBA",
     "Builds the book into the cartridge image Book/BOOK.GBA and prints its path. A build\n"
     "that fails leaves a former image as it was. With --music the page tunes are rendered\n"
     "into the image and play on the handheld.\n",
     lw::RunMakeRom},
    {"check", "check BOOK          lists what would stop the build or show wrongly",
     "Lists every problem that would stop the build of BOOK or show wrongly on the handheld.\n",
     lw::RunCheck},
    {"collect", "collect BOOK        copies the book's pictures into Pictures/BOOK",
     "Copies every picture the book uses into the library's folder Pictures/BOOK (names kept,\n"
     "a name taken by another picture numbered, the same picture once), points the pages at\n"
     "the copies and saves the book, so that the library can be moved or copied with its\n"
     "pictures. Prints each file copied. A missing picture is named and its page left as it\n"
     "was; the exit status is then 1.\n",
     lw::RunCollect},
    {"map", "map BOOK FILE       writes the book's link map as FILE.svg or FILE.png",
     "Draws the book's pages and the links between them, laid out by Graphviz, and writes the\n"
     "map as SVG or PNG, by FILE's ending.\n",
     lw::RunMap},
    {"render", "render BOOK PAGE FILE.png  writes page PAGE as the handheld shows it",
     "Writes page PAGE of the book (counted from 0, as the cartridge's page table counts) as\n"
     "the handheld shows it once the page has settled: 240 x 160 pixels, PNG, no overlays.\n",
     lw::RunRender},
};

// Printed at the head of --help, and on standard error after any parse error.
const char *const UsageLine = "usage: leafwork [--library DIR] [COMMAND [ARGUMENTS]]\n";

// What ParseCommandLine found; when error is set, main stops before looking at any other field.
struct CommandLine
{
    // Set by --help or -h; with a command present it asks for that command's help instead of the
    // general one.
    bool help = false;
    bool music = false; // make-rom: the page tunes play on the handheld
    bool version = false;
    QString library; // empty: found as usual (FindLibrary)
    QString command;
    QStringList arguments;
    // The first problem found; parsing stops there, so later arguments are not examined.
    QString error;
};

// Options may stand anywhere; "--" ends them, so that a book may be called "-x".
CommandLine ParseCommandLine(int argc, char **argv)
{
    CommandLine line;
    // True until "--"; after it every argument, even one starting with '-', is the command or one
    // of its arguments.
    bool options = true;
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        // An argument that is not valid text would name another file than the one meant.
        args.append(QFile::decodeName(argv[i]));
        // Decoding then encoding must give back the argument's own bytes; bytes that are not valid
        // text come back different and are rejected. The number in the message counts from 1, as
        // argv does.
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
        } else if (options && arg == QLatin1StringView("--version")) {
            line.version = true;
        } else if (options && arg == QLatin1StringView("--library")) {
            // The next argument is taken as the folder even when it starts with '-', so "--library
            // --x" names the folder "--x"; a --library at the very end is an error.
            if (++i == args.size()) {
                line.error = QStringLiteral("--library needs a folder");
                return line;
            }
            line.library = args[i];
        } else if (options && arg.startsWith(QLatin1StringView("--library="))) {
            // Drops the ten characters of "--library="; "--library=" alone leaves the folder
            // empty, which main treats as not given.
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
    // The whole help is built into one buffer and written with one PrintOut call; the command
    // lines come from Commands, so the list follows the table.
    QByteArray text = QByteArray(UsageLine)
                      + "\n"
                        "Makes picture books for the Game Boy Advance. Without a command it opens\n"
                        "the editor.\n"
                        "\n"
                        "Commands:\n";
    for (const Command &command : Commands)
        text += QByteArray("  ") + command.usage + '\n';
    text += "\n"
            "Options:\n"
            "  --library DIR       the library folder (Page, Book, Logo, MIDI; created when\n"
            "                      missing) instead of the usual one\n"
            "  -h, --help          prints this help; COMMAND --help, the command's own\n"
            "  --version           prints the version\n"
            "\n"
            "The library is the program folder when it can be written (a build tree), else\n"
            "$XDG_DATA_HOME/leafwork (by default ~/.local/share/leafwork), made on the first\n"
            "start with the demo book in it.\n"
            "BOOK is a book name, the name of a file in the Page folder, never a path.\n"
            "Exit status: 0 done, 1 failed, 2 wrong command line or book name.\n";
    lw::PrintOut(text);
    return lw::ExitOk;
}

int PrintCommandHelp(const Command &command)
{
    const QByteArray usage(command.usage);
    // For "export BOOK         prints the book..." the synopsis is "export BOOK"; for make-rom it
    // is "make-rom [--music] BOOK".
    const QByteArray synopsis = usage.left(usage.indexOf("  ")).trimmed();
    lw::PrintOut("usage: leafwork [--library DIR] " + synopsis + "\n\n" + command.about);
    return lw::ExitOk;
}

int PrintVersion()
{
    lw::PrintOut(lw::OutputLine(QStringLiteral("leafwork ") + lw::ProgramVersion()));
    return lw::ExitOk;
}

const Command *FindCommand(const QString &name)
{
    // Case-sensitive exact match; nullptr for an unknown name. main calls this only with a
    // non-empty name.
    for (const Command &candidate : Commands) {
        if (name == QLatin1StringView(candidate.name))
            return &candidate;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Parsing comes first, before any Qt application exists, so a bad command line is reported
    // without starting Qt.
    const CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.isEmpty()) {
        lw::PrintError(line.error);
        std::fputs(UsageLine, stderr);
        std::fputs("Try 'leafwork --help' for more information.\n", stderr);
        return lw::ExitUsage;
    }
    // An empty command means the editor; an unknown one is an error even when --help is also
    // given, because this check comes before the help.
    const Command *command = line.command.isEmpty() ? nullptr : FindCommand(line.command);
    if (!line.command.isEmpty() && !command) {
        lw::PrintError(QStringLiteral("unknown command %1 (see leafwork --help)").arg(line.command));
        return lw::ExitUsage;
    }
    // Help wins over --version and over the --music check: "leafwork --music --help" prints the
    // general help.
    if (line.help)
        return command ? PrintCommandHelp(*command) : PrintHelp();
    if (line.version)
        return PrintVersion();
    // Tested by the run function rather than the name; with no command at all (the editor) --music
    // is rejected too.
    if (line.music && (!command || command->run != lw::RunMakeRom)) {
        lw::PrintError(QStringLiteral("--music is an option of make-rom only"));
        return lw::ExitUsage;
    }
    // The editor receives the raw argc, argv and library text; the folder checks below apply only
    // to commands.
    if (!command)
        return lw::RunEditor(argc, argv, line.library);

    // The map is drawn with fonts and a widgets' scene: it needs a GUI application, offscreen
    // unless told otherwise, so that it runs without a display.
    const bool draws = command->run == lw::RunMap;
    // A QT_QPA_PLATFORM the user has set is kept.
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only map gets a widgets application; the pointer keeps the application alive until the
    // command has returned and main exits.
    const std::unique_ptr<QCoreApplication> app(draws ? new QApplication(argc, argv)
                                                      : new QCoreApplication(argc, argv));
    // A folder given by --library must already exist as a folder; a file there and a missing path
    // get different messages, and both exit with failure, not usage.
    if (!line.library.isEmpty() && !QFileInfo(line.library).isDir()) {
        lw::PrintError((QFileInfo::exists(line.library)
                            ? QStringLiteral("the library %1 is not a folder")
                            : QStringLiteral("the library folder %1 does not exist"))
                           .arg(line.library));
        return lw::ExitFailure;
    }
    // With an empty string the library is found the usual way; if it cannot be opened main exits
    // with failure before the command runs.
    const lw::LibraryLocation location = lw::FindLibrary(line.library);
    if (!lw::OpenLibrary(location))
        return lw::ExitFailure;
    // The command receives the library, the arguments after the command word and the --music flag.
    const lw::CommandContext context{lw::Library(location.folder), line.arguments, line.music};
    return command->run(context);
}
