// The atomic file writer with a fault at each of its steps, with and without unnamed temporary
// files: a failing step keeps the old file and leaves nothing behind; a program that dies at a
// step leaves the old or the new bytes and at most a hidden temporary, which the next opening of
// the folder clears.

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lw {
namespace {

const QByteArray OldBytes("the old bytes of the book");
const QByteArray NewBytes(100000, 'n');

const char *StepName(SaveStep step)
{
    static const char *const names[] = {"Create", "Write", "FlushFile", "Link", "Rename",
                                        "FlushFolder"};
    return names[int(step)];
}

struct FaultCase
{
    bool unnamed;  // whether the file system offers unnamed temporaries
    SaveStep step; // where the fault strikes
};

std::string CaseName(const testing::TestParamInfo<FaultCase> &info)
{
    return std::string(info.param.unnamed ? "Unnamed" : "Named") + StepName(info.param.step);
}

// What a fault does at its step, and what the writer's folder held at each step.
struct FaultPlan
{
    SaveStep step;
    enum { Fail, Die } action;
    bool reached = false;
    QString folder;
    QStringList seenAtWrite; // the folder's entries, hidden ones too, as the write began
};

QStringList AllEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

SaveFaults Faults(bool unnamed, int (*beforeStep)(SaveStep, void *), FaultPlan *plan)
{
    SaveFaults faults;
    faults.noUnnamedTemporary = !unnamed;
    faults.beforeStep = beforeStep;
    faults.context = plan;
    return faults;
}

int StrikeAt(SaveStep step, void *context)
{
    auto *plan = static_cast<FaultPlan *>(context);
    if (step == SaveStep::Write)
        plan->seenAtWrite = AllEntries(plan->folder);
    if (step != plan->step)
        return 0;
    plan->reached = true;
    if (plan->action == FaultPlan::Die)
        std::raise(SIGKILL);
    return EIO;
}

class AtomicFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        Write("book", OldBytes);
    }
    void TearDown() override { SetSaveFaults(nullptr); }

    QString Path(const char *name) const { return mDir.filePath(QLatin1StringView(name)); }

    void Write(const char *name, const QByteArray &bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray Contents(const char *name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList Entries() const { return AllEntries(mDir.path()); }

    QTemporaryDir mDir;
};

class FaultAtStep : public AtomicFileTest, public testing::WithParamInterface<FaultCase>
{
protected:
    SaveFaults Faults(FaultPlan &plan) const { return lw::Faults(GetParam().unnamed, StrikeAt, &plan); }
};

TEST_P(FaultAtStep, FailingStepKeepsTheOldFileAndLeavesNothing)
{
    FaultPlan plan{GetParam().step, FaultPlan::Fail, false, mDir.path(), {}};
    const SaveFaults faults = Faults(plan);
    SetSaveFaults(&faults);
    QString error;
    const bool written = WriteFileAtomically(Path("book"), NewBytes, &error);
    SetSaveFaults(nullptr);

    ASSERT_TRUE(plan.reached);
    if (GetParam().step == SaveStep::FlushFolder) {
        // The rename has happened: the new bytes are there, but not known to be on the disk.
        EXPECT_EQ(Contents("book"), NewBytes);
    } else {
        EXPECT_EQ(Contents("book"), OldBytes);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(Path("book"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << error.toStdString();
    EXPECT_EQ(Entries(), QStringList{"book"});
}

TEST_P(FaultAtStep, DeathAtStepLeavesOldOrNewBytesAndOnlyAHiddenTemporary)
{
    FaultPlan plan{GetParam().step, FaultPlan::Die, false, mDir.path(), {}};
    const SaveFaults faults = Faults(plan);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetSaveFaults(&faults);
        WriteFileAtomically(Path("book"), NewBytes);
        _exit(0); // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not die";

    const bool renamed = GetParam().step == SaveStep::FlushFolder;
    EXPECT_EQ(Contents("book"), renamed ? NewBytes : OldBytes);
    for (const QString &name : Entries())
        EXPECT_TRUE(name == "book" || IsSaveTemporaryName(name)) << name.toStdString();
    // A temporary with a name exists from its creation (named) or its link (unnamed) on.
    const bool named = !GetParam().unnamed ? GetParam().step > SaveStep::Create
                                           : GetParam().step == SaveStep::Rename;
    EXPECT_EQ(Entries().size(), named && !renamed ? 2 : 1) << Entries().join(' ').toStdString();

    EXPECT_EQ(RemoveStaleTemporaries(mDir.path()), named && !renamed ? 1 : 0);
    EXPECT_EQ(Entries(), QStringList{"book"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FaultAtStep,
    testing::Values(FaultCase{true, SaveStep::Create}, FaultCase{true, SaveStep::Write},
                    FaultCase{true, SaveStep::FlushFile}, FaultCase{true, SaveStep::Link},
                    FaultCase{true, SaveStep::Rename}, FaultCase{true, SaveStep::FlushFolder},
                    FaultCase{false, SaveStep::Create}, FaultCase{false, SaveStep::Write},
                    FaultCase{false, SaveStep::FlushFile}, FaultCase{false, SaveStep::Rename},
                    FaultCase{false, SaveStep::FlushFolder}),
    CaseName);

// Without unnamed temporaries the temporary is there, hidden, while the bytes are written;
// with them the folder shows nothing until the bytes are flushed.
TEST_F(AtomicFileTest, TemporaryIsHiddenOrUnnamedWhileWriting)
{
    for (const bool unnamed : {true, false}) {
        FaultPlan plan{SaveStep::Count, FaultPlan::Fail, false, mDir.path(), {}};
        const SaveFaults faults = Faults(unnamed, StrikeAt, &plan);
        SetSaveFaults(&faults);
        ASSERT_TRUE(WriteFileAtomically(Path("book"), NewBytes));
        SetSaveFaults(nullptr);

        EXPECT_EQ(Contents("book"), NewBytes);
        EXPECT_EQ(Entries(), QStringList{"book"});
        if (unnamed) {
            EXPECT_EQ(plan.seenAtWrite, QStringList{"book"});
        } else {
            ASSERT_EQ(plan.seenAtWrite.size(), 2) << plan.seenAtWrite.join(' ').toStdString();
            const QString temporary = plan.seenAtWrite.at(0);
            EXPECT_TRUE(temporary.startsWith(".book.")) << temporary.toStdString();
            EXPECT_TRUE(IsSaveTemporaryName(temporary)) << temporary.toStdString();
        }
    }
}

// A save still running holds its temporary: clearing the folder then must not take it away.
int ClearFolderAtRename(SaveStep step, void *context)
{
    auto *plan = static_cast<FaultPlan *>(context);
    if (step == SaveStep::Rename) {
        plan->reached = true;
        plan->seenAtWrite = AllEntries(plan->folder);
        EXPECT_EQ(RemoveStaleTemporaries(plan->folder), 0);
    }
    return 0;
}

TEST_F(AtomicFileTest, ClearingTheFolderLeavesARunningSaveAlone)
{
    for (const bool unnamed : {true, false}) {
        FaultPlan plan{SaveStep::Rename, FaultPlan::Fail, false, mDir.path(), {}};
        const SaveFaults faults = Faults(unnamed, ClearFolderAtRename, &plan);
        SetSaveFaults(&faults);
        QString error;
        EXPECT_TRUE(WriteFileAtomically(Path("book"), NewBytes, &error)) << error.toStdString();
        SetSaveFaults(nullptr);
        EXPECT_TRUE(plan.reached);
        EXPECT_EQ(plan.seenAtWrite.size(), 2) << unnamed;
        EXPECT_EQ(Contents("book"), NewBytes);
        Write("book", OldBytes);
    }
}

TEST_F(AtomicFileTest, ClearingTheFolderTakesOnlyTemporaries)
{
    const char *const kept[] = {".hidden", ".book.abc", ".book.abcdefg", ".book.abc-12", "book.abc123",
                                "..abc123x"};
    for (const char *name : kept)
        Write(name, "x");
    Write(".book.aZ09xy", "left by a save that died");
    Write(".B.GBA.Qq1234", "left by a build that died");
    EXPECT_EQ(RemoveStaleTemporaries(mDir.path()), 2);
    QStringList expected{"book"};
    for (const char *name : kept)
        expected << name;
    expected.sort();
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(RemoveStaleTemporaries(mDir.path() + "/missing"), 0);
}

TEST_F(AtomicFileTest, NewFileKeepsTheOldFilesPermissions)
{
    ASSERT_EQ(chmod(QFile::encodeName(Path("book")).constData(), 0640), 0);
    for (const bool unnamed : {true, false}) {
        const SaveFaults faults = Faults(unnamed, nullptr, nullptr);
        SetSaveFaults(&faults);
        ASSERT_TRUE(WriteFileAtomically(Path("book"), NewBytes));
        SetSaveFaults(nullptr);
        struct stat info{};
        ASSERT_EQ(stat(QFile::encodeName(Path("book")).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u) << unnamed;
    }
}

TEST_F(AtomicFileTest, MissingFolderFailsAndSaysWhy)
{
    QString error;
    EXPECT_FALSE(WriteFileAtomically(Path("missing/book"), NewBytes, &error));
    EXPECT_TRUE(error.contains(Path("missing/book"))) << error.toStdString();
}

} // namespace
} // namespace lw
