/*
 * Reads and writes a colour as the text "R,G,B" of three decimal channels.
 */
#include "model/colortext.h"

#include "model/numbertext.h"

namespace lw {

std::optional<QColor> ColorFromText(QStringView text)
{
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int32_t> n = NumberFromText(parts[i], NumberTarget::Int16);
        // Example: "0,128,255" gives a colour; "0,128,256" and "-1,0,0" give none.
        if (!n || *n < 0 || *n > 255)
            return std::nullopt;
        channels[i] = *n;
    }
    return QColor(channels[0], channels[1], channels[2]);
}

QString ColorToText(const QColor &color)
{
    // Alpha is not written.
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace lw
