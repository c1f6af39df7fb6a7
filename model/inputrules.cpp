/*
 * Checks for the editor's dialog boxes, built on the shared number, colour and GBK helpers. Each
 * check returns a message naming the box when the box is refused, and an empty string or a value
 * when it is fine.
 */
#include "model/inputrules.h"

#include "model/colortext.h"
#include "model/numbertext.h"
#include "platform/gbk.h"

#include <QStringList>

namespace lw {

namespace {

// The number of GBK bytes in an item's text field; a longer text is cut by the handheld.
constexpr int TextFieldTextBytes = 63;

} // namespace

BoxNumber ReadNumberBox(const QString &box, QStringView text, int64_t min, int64_t max)
{
    BoxNumber result;
    // The text is parsed first and the range checked second, so a text that is not a number always
    // gets the "not a number" message.
    const std::optional<int32_t> n = NumberFromText(text);
    if (!n)
        result.refusal = QStringLiteral("“%1”里不是数字，请填入一个数字。").arg(box);
    else if (*n < min || *n > max)
        result.refusal = QStringLiteral("“%1”里的数字应在%2到%3之间，请重新填入。")
                             .arg(box)
                             .arg(min)
                             .arg(max);
    else
        result.value = n;
    return result;
}

QString ColorBoxRefusal(const QString &box, QStringView text, bool emptyAllowed)
{
    if ((emptyAllowed && text.isEmpty()) || ColorFromText(text))
        return QString();
    return QStringLiteral("“%1”里不是颜色，请填入“红,绿,蓝”三个0到255之间的数字%2。")
        .arg(box, emptyAllowed ? QStringLiteral("，或者留空") : QString());
}

QString TargetPageNote(int32_t nextPageId, int pageCount)
{
    // Pages count from 1, so 5 on a 5-page book gives no note and 6 does; 0 or a negative value
    // also gives none.
    if (nextPageId <= pageCount)
        return QString();
    return QStringLiteral("本书只有%1页，还没有第%2页").arg(pageCount).arg(nextPageId);
}

std::optional<MarginRefusal> CheckSideMargins(int32_t pageWidth, int32_t left,
                                              const QString &leftBox, int32_t right,
                                              const QString &rightBox)
{
    // The subtraction is done in 64 bits so large margins cannot overflow. With width 240 and
    // margins 100 and 130, 10 pixels are left, fewer than 12, so the margins are refused and the
    // right box is named.
    if (int64_t(pageWidth) - left - right >= CharacterCellPixels)
        return std::nullopt;
    const bool namesLeft = left > right;
    return MarginRefusal{QStringLiteral("“%1”太大，页面上放不下一个字，请填入小一些的数字。")
                             .arg(namesLeft ? leftBox : rightBox),
                         namesLeft};
}

bool IsCutByHandheld(QStringView text)
{
    return GbkLength(text) > TextFieldTextBytes;
}

QString CutLinesNote(const QList<int> &lineNumbers)
{
    if (lineNumbers.isEmpty())
        return QString();
    QStringList numbers;
    for (int line : lineNumbers)
        numbers.append(QString::number(line));
    return QStringLiteral("第%1行超过63字节，将被截短").arg(numbers.join(u'、'));
}

} // namespace lw
