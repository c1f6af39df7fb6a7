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
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    case Buttons::SaveDiscardCancel: {
        QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == save      ? Answer::Save
               : box.clickedButton() == discard ? Answer::Discard
                                                : Answer::Cancel;
    }
    case Buttons::RestoreDiscardLater: {
        QPushButton *restore = box.addButton(QStringLiteral("恢复"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("丢弃"), QMessageBox::DestructiveRole);
        QPushButton *later = box.addButton(QStringLiteral("以后再说"), QMessageBox::RejectRole);
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        return box.clickedButton() == restore   ? Answer::Restore
               : box.clickedButton() == discard ? Answer::Discard
                                                : Answer::Later;
    }
    case Buttons::KeepLinksDeleteCancel: {
        QPushButton *keep = box.addButton(QStringLiteral("保留链接"), QMessageBox::AcceptRole);
        QPushButton *remove = box.addButton(QStringLiteral("直接删除"), QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == keep     ? Answer::KeepLinks
               : box.clickedButton() == remove ? Answer::Delete
                                               : Answer::Cancel;
    }
    }
    return Answer::Cancel;
}

QString QtDialogs::OpenFile()
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow());
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace lw
