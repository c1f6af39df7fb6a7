#pragma once

#include <QByteArray>
#include <QString>

namespace lw {

// All bytes of a file without the NUL bytes at its very end. A missing file is created empty
// (when its folder allows) and reads as no bytes. A file that exists but cannot be read, and
// anything that is not an ordinary file (a folder, a pipe, a device), also gives no bytes; then
// *error, if given, says why.
QByteArray ReadWholeFile(const QString &path, QString *error = nullptr);

// Replaces the file with exactly these bytes, or leaves it as it was: the bytes go to a
// temporary file beside it, which is renamed over the old one only once it is complete, so a
// failure (a full disk, a folder that cannot be written) never leaves a partial or empty file.
// On failure returns false and, if given, sets *error to a message naming the path.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The book file's writer: the same atomic replacement.
bool WriteTextFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace lw
