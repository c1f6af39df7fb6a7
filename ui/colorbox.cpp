/*
 * Puts a swatch action at the trailing end of a colour text box and redraws it whenever the text
 * changes. Clicking the swatch opens the colour dialog, and the chosen colour is written back as
 * text. Swatch draws a filled square for text that parses as a colour, and an empty, struck-out
 * square for text that does not.
 */
#include "ui/colorbox.h"

#include "model/colortext.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace lw {

namespace {

QIcon Swatch(const std::optional<QColor> &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    if (color)
        painter.setBrush(*color);
    painter.drawRect(2, 2, 11, 11);
    if (!color)
        painter.drawLine(3, 12, 12, 3); // no colour: an empty, struck-out square
    return QIcon(pixmap);
}

} // namespace

QAction *AttachColorChooser(QLineEdit *box, Dialogs &dialogs)
{
    auto *action = box->addAction(Swatch(ColorFromText(box->text())), QLineEdit::TrailingPosition);
    action->setObjectName(QStringLiteral("actChooseColor"));
    action->setToolTip(QStringLiteral("选择颜色"));
    QObject::connect(box, &QLineEdit::textChanged, action,
                     [action](const QString &text) { action->setIcon(Swatch(ColorFromText(text))); });
    QObject::connect(action, &QAction::triggered, box, [box, &dialogs] {
        // Text that holds no colour starts the dialog at black.
        const QColor initial = ColorFromText(box->text()).value_or(QColor(Qt::black));
        // A cancelled dialog gives no colour and leaves the box untouched.
        if (const std::optional<QColor> chosen = dialogs.ChooseColor(initial)) {
            // setText emits textChanged, which redraws the swatch through the connection above.
            box->setText(ColorToText(*chosen));
            box->setFocus();
        }
    });
    return action;
}

} // namespace lw
