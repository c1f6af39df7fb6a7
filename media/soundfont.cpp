/*
 * Returns the absolute path of the first readable regular file in a fixed list of system SoundFont
 * locations, or an empty string when none is found.
 */
#include "media/soundfont.h"

#include <QFileInfo>

namespace lw {

QString FindSoundFont()
{
    static const char *const candidates[] = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2",
    };
    // When several exist, the order of the list decides which one wins.
    for (const char *path : candidates) {
        const QFileInfo info(QString::fromLatin1(path));
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

} // namespace lw
