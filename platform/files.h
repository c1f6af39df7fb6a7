#pragma once

#include "platform/atomicfile.h" // WriteFileAtomically

#include <QByteArray>
#include <QString>

#include <optional>

namespace lw {

// All bytes of a file without the NUL bytes at its very end. A missing file is created empty
// (when its folder allows) and reads as no bytes. A file that exists but cannot be read, and
// anything that is not an ordinary file (a folder, a pipe, a device), also gives no bytes; then
// *error, if given, says why.
QByteArray ReadWholeFile(const QString &path, QString *error = nullptr);

// Creates the file with exactly these bytes, never over an existing one: the bytes go to a
// temporary file beside it, which takes the name only once it is complete and only while the
// name is free. False, with *error set, when the name is taken or the write fails; nothing is
// left behind then.
bool WriteNewFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Every byte of an ordinary file, or nothing with *error set (a missing file, a folder, a pipe).
// Unlike ReadWholeFile it keeps trailing NUL bytes and never creates the file.
std::optional<QByteArray> ReadFileBytes(const QString &path, QString *error = nullptr);

// The book file's writer: the atomic replacement of WriteFileAtomically.
bool WriteTextFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace lw
