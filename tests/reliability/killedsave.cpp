// The killed-save campaign: `leafwork import` and `leafwork make-rom` killed at random moments and
// at each moment of the save (through the LD_PRELOAD shim), with and without unnamed temporary
// files. After every kill the book file or the image holds its old or its new bytes, nothing but
// hidden temporaries is left beside it, `leafwork list` shows the one book, and opening the
// library clears the temporaries.
//
//   killed_save_campaign LEAFWORK SHIM [KILLS [SEED]]
// Prints every finding with the command that reproduces it; exit status 1 when there is one.

#include "app/bookjson.h"
#include "model/book.h"
#include "model/bookfile.h"
#include "model/library.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

using lw::Book;

struct Run
{
    QStringList arguments;
    QString input = {};        // file given as standard input, or none
    bool noTmpfile = false;
    QString killMoment = {};   // a moment of the shim's, or none
    qint64 killAfterUs = -1;   // SIGKILL this long after the start, or never
};

QString Reproducer(const QString &leafwork, const QString &shim, const Run &run)
{
    QString line = QStringLiteral("LD_PRELOAD=%1").arg(shim);
    if (run.noTmpfile)
        line += QStringLiteral(" LEAFWORK_SHIM_NO_TMPFILE=1");
    if (!run.killMoment.isEmpty())
        line += QStringLiteral(" LEAFWORK_SHIM_KILL=") + run.killMoment;
    line += QLatin1Char(' ') + leafwork + QLatin1Char(' ') + run.arguments.join(QLatin1Char(' '));
    if (!run.input.isEmpty())
        line += QStringLiteral(" < ") + run.input;
    if (run.killAfterUs >= 0)
        line += QStringLiteral("   (killed after %1 us)").arg(run.killAfterUs);
    return line;
}

class Campaign
{
public:
    Campaign(QString leafwork, QString shim, quint32 seed)
        : mLeafwork(std::move(leafwork)), mShim(std::move(shim)), mRandom(seed)
    {}

    bool Prepare();
    void DeterministicMoments();
    void RandomKills(int kills);
    int findings() const { return mFindings; }
    int killed() const { return mKilled; }
    int runs() const { return mRuns; }

private:
    // Starts the program; gives its wait status, and in *microseconds how long it ran.
    int Start(const Run &run, qint64 *microseconds = nullptr);
    void Finding(const Run &run, const QString &what);
    // The checks after a run that may have been killed. `expected` is what the target must hold
    // when the outcome is known; otherwise the old or the new bytes.
    void Check(const Run &run, bool import, const QByteArray *expected);
    void Restore(bool import);
    Run ImportRun() const;
    Run MakeRomRun() const;

    QString mLeafwork, mShim;
    QRandomGenerator mRandom;
    QTemporaryDir mDir;
    lw::Library mLibrary{mDir.path() + QStringLiteral("/lib")};
    QString mJsonOld, mJsonNew;       // the two books as import input
    QByteArray mBookOld, mBookNew;    // their book files
    QByteArray mImageOld, mImageNew;  // their cartridge images
    qint64 mImportUs = 0, mMakeRomUs = 0;
    int mRuns = 0, mKilled = 0, mFindings = 0;
};

// A book whose file is about a mebibyte, so that its save takes a while; `variant` changes texts.
Book LargeBook(const QString &pictureFolder, int variant)
{
    Book book;
    book.BookName = QStringLiteral("B");
    for (int p = 0; p < 400; ++p) {
        book.AddPage(QStringLiteral("%1/p%2.png").arg(pictureFolder).arg(p % 3));
        for (int k = 0; k < 20; ++k)
            book.AppendHoter(p, 10 + k, 8 * k, 40, 12, (p + k) % 400 + 1, QStringLiteral("0,0,0"),
                             QStringLiteral("v%1 page %2 line %3 ......").arg(variant).arg(p).arg(k));
    }
    return book;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int Campaign::Start(const Run &run, qint64 *microseconds)
{
    QList<QByteArray> arguments{QFile::encodeName(mLeafwork)};
    for (const QString &argument : run.arguments)
        arguments.append(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray input = QFile::encodeName(run.input.isEmpty() ? "/dev/null" : run.input);
    const QByteArray preload = "LD_PRELOAD=" + QFile::encodeName(mShim);
    const QByteArray kill = "LEAFWORK_SHIM_KILL=" + run.killMoment.toUtf8();

    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(input.constData(), O_RDONLY);
        if (fd < 0 || dup2(fd, 0) < 0)
            _exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        putenv(const_cast<char *>(preload.constData()));
        if (run.noTmpfile)
            setenv("LEAFWORK_SHIM_NO_TMPFILE", "1", 1);
        if (!run.killMoment.isEmpty())
            putenv(const_cast<char *>(kill.constData()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (run.killAfterUs >= 0) {
        const timespec delay{time_t(run.killAfterUs / 1000000), long(run.killAfterUs % 1000000) * 1000};
        nanosleep(&delay, nullptr);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (microseconds)
        *microseconds = timer.nsecsElapsed() / 1000;
    ++mRuns;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        ++mKilled;
    return status;
}

void Campaign::Finding(const Run &run, const QString &what)
{
    ++mFindings;
    std::fprintf(stderr, "FINDING: %s\n  reproduce: %s\n", qPrintable(what),
                 qPrintable(Reproducer(mLeafwork, mShim, run)));
}

Run Campaign::ImportRun() const
{
    return Run{{QStringLiteral("import"), QStringLiteral("--library"), mLibrary.rootFolder(),
                QStringLiteral("B")},
               mJsonNew};
}

Run Campaign::MakeRomRun() const
{
    return Run{{QStringLiteral("make-rom"), QStringLiteral("--library"), mLibrary.rootFolder(),
                QStringLiteral("B")},
               {}};
}

bool Campaign::Prepare()
{
    const QString root = mDir.path();
    for (int i = 0; i < 3; ++i) {
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.fill(qRgb(40 * i, 200 - 50 * i, 90));
        if (!picture.save(QStringLiteral("%1/p%2.png").arg(root).arg(i)))
            return false;
    }
    if (!mLibrary.EnsureFolders())
        return false;
    const Book oldBook = LargeBook(root, 1);
    const Book newBook = LargeBook(root, 2);
    mBookOld = lw::BookToBytes(oldBook);
    mBookNew = lw::BookToBytes(newBook);
    mJsonOld = root + QStringLiteral("/old.json");
    mJsonNew = root + QStringLiteral("/new.json");
    if (!WriteFile(mJsonOld, lw::BookToJsonText(oldBook)) || !WriteFile(mJsonNew, lw::BookToJsonText(newBook)))
        return false;

    // The two images, as make-rom builds them; the new one with the new book file in place.
    const QString image = mLibrary.CartridgeFilePath(QStringLiteral("B"));
    const QString bookFile = mLibrary.BookFilePath(QStringLiteral("B"));
    Run makeRom = MakeRomRun();
    if (!WriteFile(bookFile, mBookOld) || Start(makeRom) != 0)
        return false;
    mImageOld = ReadFile(image);
    // How long a run takes, as the median of three: the random kills are spread over it.
    std::vector<qint64> makeRomUs(3), importUs(3);
    for (qint64 &us : makeRomUs)
        if (!WriteFile(bookFile, mBookNew) || Start(makeRom, &us) != 0)
            return false;
    mImageNew = ReadFile(image);
    Run import = ImportRun();
    for (qint64 &us : importUs)
        if (!WriteFile(bookFile, mBookOld) || Start(import, &us) != 0 || ReadFile(bookFile) != mBookNew)
            return false;
    std::sort(makeRomUs.begin(), makeRomUs.end());
    std::sort(importUs.begin(), importUs.end());
    mMakeRomUs = makeRomUs[1];
    mImportUs = importUs[1];
    std::printf("one import takes %lld us, one make-rom %lld us; book file %lld bytes, image %lld\n",
                static_cast<long long>(mImportUs), static_cast<long long>(mMakeRomUs),
                static_cast<long long>(mBookNew.size()), static_cast<long long>(mImageNew.size()));
    return mImageOld != mImageNew && mImageOld.size() > 0 && mBookOld != mBookNew;
}

// Import replaces the book file; make-rom reads the new book file and replaces the image.
void Campaign::Restore(bool import)
{
    WriteFile(mLibrary.BookFilePath(QStringLiteral("B")), import ? mBookOld : mBookNew);
    WriteFile(mLibrary.CartridgeFilePath(QStringLiteral("B")), mImageOld);
}

void Campaign::Check(const Run &run, bool import, const QByteArray *expected)
{
    const QString folder = import ? mLibrary.pageFolder() : mLibrary.bookFolder();
    const QString name = import ? QStringLiteral("B") : QStringLiteral("B.GBA");
    const QByteArray &oldBytes = import ? mBookOld : mImageOld;
    const QByteArray &newBytes = import ? mBookNew : mImageNew;
    const QByteArray now = ReadFile(folder + QLatin1Char('/') + name);
    if (expected && now != *expected)
        Finding(run, QStringLiteral("%1 does not hold the %2 bytes")
                         .arg(name, expected == &oldBytes ? QStringLiteral("old") : QStringLiteral("new")));
    else if (now != oldBytes && now != newBytes)
        Finding(run, QStringLiteral("%1 holds neither the old nor the new bytes (%2 bytes)").arg(name).arg(now.size()));

    const QStringList visible = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (visible != QStringList{name})
        Finding(run, QStringLiteral("visible files beside %1: %2").arg(name, visible.join(QLatin1Char(' '))));

    // The book list as the command line shows it; listing opens the library, which clears
    // the temporaries.
    Run list{{QStringLiteral("list"), QStringLiteral("--library"), mLibrary.rootFolder()}, {}};
    const int status = Start(list);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Finding(run, QStringLiteral("leafwork list failed afterwards"));
    QStringList books;
    mLibrary.ListBooks(&books);
    if (books != QStringList{QStringLiteral("B")})
        Finding(run, QStringLiteral("books listed: %1").arg(books.join(QLatin1Char(' '))));
    for (const QString &library : {mLibrary.pageFolder(), mLibrary.bookFolder()}) {
        const QStringList all = QDir(library).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &entry : all)
            if (entry.startsWith(QLatin1Char('.')))
                Finding(run, QStringLiteral("%1 left in %2 after the library was opened").arg(entry, library));
    }
    // Whatever a finding left goes, so that the next run is judged on its own.
    for (const QString &library : {mLibrary.pageFolder(), mLibrary.bookFolder()}) {
        QDir dir(library);
        for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
            if (entry != QLatin1String("B") && entry != QLatin1String("B.GBA"))
                dir.remove(entry);
    }
}

void Campaign::DeterministicMoments()
{
    const char *const moments[] = {"created", "flush", "link", "linked", "rename", "renamed"};
    for (const bool import : {true, false}) {
        for (const bool noTmpfile : {false, true}) {
            for (const char *moment : moments) {
                Run run = import ? ImportRun() : MakeRomRun();
                run.noTmpfile = noTmpfile;
                run.killMoment = QString::fromLatin1(moment);
                Restore(import);
                const int status = Start(run);
                const bool reached = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                // Without unnamed temporaries there is no link; then the save simply completes.
                const bool linkMoment = run.killMoment.startsWith(QLatin1String("link"));
                if (reached == (noTmpfile && linkMoment))
                    Finding(run, reached ? QStringLiteral("killed at a moment that should not come")
                                         : QStringLiteral("the moment never came (status %1)").arg(status));
                const bool renamed = !reached || run.killMoment == QLatin1String("renamed");
                const QByteArray &expected = renamed ? (import ? mBookNew : mImageNew)
                                                     : (import ? mBookOld : mImageOld);
                Check(run, import, &expected);
            }
        }
    }
}

void Campaign::RandomKills(int kills)
{
    for (int i = 0; i < kills; ++i) {
        const bool import = i % 2 == 0;
        Run run = import ? ImportRun() : MakeRomRun();
        run.noTmpfile = (i / 2) % 2 == 1;
        // Half over the whole run, half near its end, where the save happens.
        const qint64 whole = (import ? mImportUs : mMakeRomUs) * 11 / 10;
        run.killAfterUs = (i / 4) % 2 == 0 ? qint64(mRandom.bounded(quint32(whole)))
                                           : whole * 7 / 10 + qint64(mRandom.bounded(quint32(whole * 3 / 10)));
        Restore(import);
        Start(run);
        Check(run, import, nullptr);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: killed_save_campaign LEAFWORK SHIM [KILLS [SEED]]\n");
        return 2;
    }
    const int kills = args.size() > 3 ? args[3].toInt() : 300;
    const quint32 seed = args.size() > 4 ? args[4].toUInt() : quint32(QDateTime::currentSecsSinceEpoch());
    std::printf("killed-save campaign: %d random kills, seed %u\n", kills, seed);
    std::fflush(stdout);

    Campaign campaign(args[1], args[2], seed);
    if (!campaign.Prepare()) {
        std::fprintf(stderr, "FINDING: the campaign's books could not be imported and built\n");
        return 1;
    }
    campaign.DeterministicMoments();
    campaign.RandomKills(kills);
    std::printf("killed-save campaign: %d runs, %d killed, %d findings (seed %u)\n", campaign.runs(),
                campaign.killed(), campaign.findings(), seed);
    return campaign.findings() == 0 ? 0 : 1;
}
