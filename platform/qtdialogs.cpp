#include "platform/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace lw {

namespace {

// A line feed and a carriage return together make one line break, in either order.
QString DisplayText(QString text)
{
    text.replace(QLatin1StringView("\n\r"), QLatin1StringView("\n"));
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString QtDialogs::InputBox(const QString &prompt, const QString &title,
                            const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title,
                                               DisplayText(prompt), QLineEdit::Normal,
                                               defaultText, &ok);
    return ok ? text : QString();
}

Dialogs::Answer QtDialogs::MsgBox(const QString &prompt, Buttons buttons, const QString &detail)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(DisplayText(prompt));
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    if (buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtDialogs::OpenFile()
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow());
}

} // namespace lw
