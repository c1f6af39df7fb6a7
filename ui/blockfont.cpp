#include "ui/blockfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace lw {

QFont BlockFont(float pointSize)
{
    // WenQuanYi Zen Hei Mono has 宋体's widths; the others are the nearest that may be there.
    static const QStringList candidates = {
        QStringLiteral("宋体"),
        QStringLiteral("SimSun"),
        QStringLiteral("NSimSun"),
        QStringLiteral("WenQuanYi Zen Hei Mono"),
        QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("Noto Sans Mono CJK SC"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Serif CJK SC"),
    };
    const QStringList installed = QFontDatabase::families();
    QString family = candidates.first();
    for (const QString &candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            family = candidate;
            break;
        }
    }
    QFont font(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

} // namespace lw
