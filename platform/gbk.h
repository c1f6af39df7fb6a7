#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace lw {

// Texts live in memory as Unicode and on disk and in the cartridge as GBK (code page 936).
// A character that GBK lacks becomes "?" (one "?" for a character outside the BMP too, and for
// invisible ones such as the zero-width space). Bytes that are not GBK decode as U+FFFD.
// Each call stands alone: a lead byte cut off at the end of the bytes is U+FFFD and never
// joins the next call's bytes.
QByteArray GbkEncode(QStringView text);
// Appends the GBK form of the text to out (saves a copy when building a larger buffer).
void GbkAppend(QByteArray &out, QStringView text);
QString GbkDecode(QByteArrayView bytes);
// Byte length of the GBK form: the same count GbkEncode gives.
int GbkLength(QStringView text);

} // namespace lw
