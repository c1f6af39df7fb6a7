/*
 * A label that adopts a control as its child and places it over the blanks before its last word on
 * every resize. Its size hints only raise the label's height to fit the control.
 */
#include "ui/spacedlabel.h"

#include <algorithm>

namespace lw {

SpacedLabel::SpacedLabel(const QString &text, QWidget *control, int blanksWide, QWidget *parent)
    : QLabel(text, parent)
    , mControl(control)
    , mBlanksWide(blanksWide)
{
    mControl->setParent(this);
    setBuddy(mControl);
}

QSize SpacedLabel::sizeHint() const
{
    const QSize label = QLabel::sizeHint();
    return {label.width(), std::max(label.height(), mControl->sizeHint().height())};
}

QSize SpacedLabel::minimumSizeHint() const
{
    return sizeHint();
}

void SpacedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    const QString label = text();
    qsizetype lastWord = label.size();
    // lastWord is the index where the last word starts, and it is 0 when the text has no blank.
    while (lastWord > 0 && label[lastWord - 1] != u' ')
        --lastWord;
    const QFontMetrics metrics(font());
    const int blank = metrics.horizontalAdvance(u' ');
    // The prefix width includes the final blank, so subtracting one blank ends the control one
    // blank early. With 6-pixel blanks, a 100-pixel prefix and 4 blanks wide, the control spans
    // left+70 to left+94.
    const int right = contentsRect().left() + metrics.horizontalAdvance(label.left(lastWord)) - blank;
    const int width = blank * mBlanksWide;
    const int height = std::min(mControl->sizeHint().height(), this->height());
    mControl->setGeometry(right - width, (this->height() - height) / 2, width, height);
}

} // namespace lw
