#pragma once

#include <QLabel>

namespace lw {

// A label with a control standing in the run of blanks before its last word, as
// "Left Space [  5  ] 象素": the label keeps its whole text and the control, its child, covers
// the blanks. The control ends one blank before the last word and is the given number of
// blanks wide, so that labels whose last words line up have their controls lined up too.
class SpacedLabel : public QLabel
{
    Q_OBJECT

public:
    SpacedLabel(const QString &text, QWidget *control, int blanksWide, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *mControl;
    int mBlanksWide;
};

} // namespace lw
