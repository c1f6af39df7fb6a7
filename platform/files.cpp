#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace lw {

namespace {

void SetError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

QByteArray ReadWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        // Creating it is all a missing file needs; if even that fails it still reads as empty.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        return {};
    }
    if (!info.isFile()) {
        // A folder, a pipe or a device: reading a pipe would wait for a writer for ever.
        SetError(error, QStringLiteral("cannot read %1: not an ordinary file").arg(path));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return {};
    }
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    bytes.truncate(end);
    return bytes;
}

bool WriteNewFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        SetError(error, QStringLiteral("cannot write %1: the file already exists").arg(path));
        return false;
    }
    // Hidden, so that a folder listing never shows a half-written file as a book or a logo.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // A temporary file is private to its owner; the copy is an ordinary file.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                        | QFile::ReadOther);
    // The rename refuses a name that is taken, also one taken since the check above.
    if (!file.rename(path)) {
        SetError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

std::optional<QByteArray> ReadFileBytes(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        SetError(error, QStringLiteral("the file %1 does not exist").arg(path));
        return std::nullopt;
    }
    if (!info.isFile()) {
        SetError(error, QStringLiteral("cannot read %1: not an ordinary file").arg(path));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool WriteTextFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteFileAtomically(path, bytes, error);
}

} // namespace lw
