#pragma once

#include <QByteArray>
#include <QString>

namespace lw {

// Texts live in memory as Unicode and on disk and in the cartridge as GBK (code page 936).
// A character that GBK lacks becomes "?" (one "?" for a character outside the BMP too).
QByteArray GbkEncode(const QString &text);
QString GbkDecode(const QByteArray &bytes);
// Byte length of the GBK form: the same count GbkEncode gives.
int GbkLength(const QString &text);

} // namespace lw
