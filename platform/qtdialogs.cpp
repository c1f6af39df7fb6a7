/*
 * Shows the modal services as Qt dialogs, each parented to whichever window is active at the call.
 * Prompts pass through DisplayText so that a CR, an LF or a CR/LF pair in either order each make
 * one line break. The three-answer message boxes build their buttons through AskThree, which maps
 * the clicked button back to an Answer and takes any other way of closing as the third choice.
 */
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace lw {

namespace {

// A line feed and a carriage return together make one line break, in either order.
QString DisplayText(QString text)
{
    // The order matters: for "a\n\rb" this step gives "a\nb", but if the lone-CR step ran first
    // the same text would get two breaks, "a\n\nb".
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
    // ok is false when the box is cancelled, so a cancel gives an empty text even when a default
    // text was offered.
    return ok ? text : QString();
}

namespace {

struct Choice
{
    QString text;
    Dialogs::Answer answer;
};

// A question with three answers: the first is the default, the third what closing the box says.
Dialogs::Answer AskThree(QMessageBox &box, const Choice (&choices)[3])
{
    // Roles follow the choices' order, so Qt can place the buttons as the platform expects while
    // the first choice stays the default and the third the escape.
    const QMessageBox::ButtonRole roles[] = {QMessageBox::AcceptRole,
                                             QMessageBox::DestructiveRole,
                                             QMessageBox::RejectRole};
    QPushButton *buttons[3];
    for (int i = 0; i < 3; ++i)
        buttons[i] = box.addButton(choices[i].text, roles[i]);
    box.setDefaultButton(buttons[0]);
    box.setEscapeButton(buttons[2]);
    box.exec();
    // Only the first two buttons are checked; a click on the third, or a close with no button
    // clicked, falls through to the third answer.
    for (int i = 0; i < 2; ++i) {
        if (box.clickedButton() == buttons[i])
            return choices[i].answer;
    }
    return choices[2].answer;
}

} // namespace

Dialogs::Answer QtDialogs::MsgBox(const QString &prompt, Buttons buttons, const QString &detail)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(DisplayText(prompt));
    // Plain text, so markup-like characters in a prompt are shown as typed.
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        // Any result of exec other than the OK button maps to Cancel.
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::SaveDiscardCancel:
        return AskThree(box, {{QStringLiteral("保存"), Answer::Save},
                              {QStringLiteral("不保存"), Answer::Discard},
                              {QStringLiteral("取消"), Answer::Cancel}});
    case Buttons::RestoreDiscardLater:
        return AskThree(box, {{QStringLiteral("恢复"), Answer::Restore},
                              {QStringLiteral("丢弃"), Answer::Discard},
                              {QStringLiteral("以后再说"), Answer::Later}});
    case Buttons::KeepLinksDeleteCancel:
        return AskThree(box, {{QStringLiteral("保留链接"), Answer::KeepLinks},
                              {QStringLiteral("直接删除"), Answer::Delete},
                              {QStringLiteral("取消"), Answer::Cancel}});
    }
    // Reached only for a Buttons value outside the listed enumerators.
    return Answer::Cancel;
}

QString QtDialogs::OpenFile()
{
    // No caption, folder or filter is given; Qt returns an empty text when the dialog is
    // cancelled.
    return QFileDialog::getOpenFileName(QApplication::activeWindow());
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    // QColorDialog::getColor returns an invalid colour when cancelled, which becomes no colour
    // here.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace lw
