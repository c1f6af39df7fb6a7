#pragma once

#include "model/book.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace lw {

class Dialogs;

// The text block dialog: a block of typed text becomes one item per display line of the
// selected page, laid out between the margins. The text box is sized from the page's text area,
// one cell as wide as "琪" for every 12 pixels, so it wraps where the handheld's 12-pixel
// characters would fill the area.
class frmTextInsert : public QDialog
{
    Q_OBJECT

public:
    // imageWidth and imageHeight are the page list's "ImageWidth" and "ImageHeight" texts of the
    // page the block goes to. Its message box is one of dialogs.
    frmTextInsert(const QString &imageWidth, const QString &imageHeight, Dialogs &dialogs,
                  QWidget *parent = nullptr);

    // After "Sure": the items of the block's lines, in order, for the page's end.
    const QList<HoterEntry> &Items() const { return mItems; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SizeTextBox();
    // The message line names the display lines the handheld will cut.
    void ShowCutLines();
    void cmdSure_Click();
    std::optional<int32_t> NumberOrRefuse(QLineEdit *box, const QString &name);

    QList<HoterEntry> mItems;
    Dialogs &mDialogs;
    int32_t PageWidth = 0;
    int32_t PageHeight = 0;

    QLineEdit *txtLeft;
    QLineEdit *txtRight;
    QLineEdit *txtTop;
    QLineEdit *txtBottom;
    QLineEdit *txtSkip;
    QLineEdit *txtColor;
    QCheckBox *chkLink;
    QLineEdit *txtLink;
    QLabel *lblMessage;
    QPlainTextEdit *txtInsert;
    QScrollArea *mTextArea;
    QPushButton *cmdSure;
    QPushButton *cmdCancel;
};

} // namespace lw
