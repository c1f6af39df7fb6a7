#include "model/musictext.h"

#include "model/numbertext.h"

namespace lw {

QString MusicText(int32_t midiId)
{
    // C++ division truncates toward zero and the remainder keeps the sign of the number,
    // so a negative number gives a digit with its "-" (-7 gives "00-7").
    return NumberToText(midiId / 100 % 10) + NumberToText(midiId / 10 % 10)
           + NumberToText(midiId % 10);
}

QString MusicFilePath(const QString &midiFolder, int32_t midiId)
{
    const QString text = MusicText(midiId);
    if (text == QLatin1StringView("255"))
        return QString();
    return midiFolder + QStringLiteral("/MIDI") + text + QStringLiteral(".mid");
}

} // namespace lw
