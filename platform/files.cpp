#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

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

bool WriteTextFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteFileAtomically(path, bytes, error);
}

} // namespace lw
