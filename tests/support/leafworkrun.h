#pragma once
// Runs the leafwork executable as a script would. The test target defines LEAFWORK_EXE and
// depends on the leafwork target.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace lw::test {

struct Outcome
{
    int status = -1; // -1: did not end normally in time
    QByteArray out;
    QByteArray err;
};

inline Outcome RunLeafwork(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral(LEAFWORK_EXE), arguments);
    process.write(input);
    process.closeWriteChannel();
    Outcome run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace lw::test
