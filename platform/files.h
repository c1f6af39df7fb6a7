#pragma once

#include "platform/atomicfile.h" // WriteFileAtomically

#include <QByteArray>
#include <QString>

namespace lw {

// All bytes of a file without the NUL bytes at its very end. A missing file is created empty
// (when its folder allows) and reads as no bytes. A file that exists but cannot be read, and
// anything that is not an ordinary file (a folder, a pipe, a device), also gives no bytes; then
// *error, if given, says why.
QByteArray ReadWholeFile(const QString &path, QString *error = nullptr);

// The book file's writer: the atomic replacement of WriteFileAtomically.
bool WriteTextFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace lw
