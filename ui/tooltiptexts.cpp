/*
 * Turns the ToolTips table into tooltip strings and puts them on the editor's controls.
 * ToolTipText formats one entry, ToolTipFor looks one entry up by window and control name, and
 * ApplyToolTips walks a window's entries, finds each control by object name and counts the names
 * it could not find.
 */
#include "ui/tooltiptexts.h"

#include <QWidget>

namespace lw {

QString ToolTipText(const ToolTipEntry &entry)
{
    QString text = QString::fromUtf8(entry.text);
    // An entry without a shortcut gives its text alone; with one, "保存当前电子书" becomes
    // "保存当前电子书（Ctrl+S）".
    if (entry.shortcut)
        text += QStringLiteral("（%1）").arg(QLatin1StringView(entry.shortcut));
    return text;
}

QString ToolTipFor(const char *windowName, const char *control)
{
    for (const ToolTipEntry &entry : ToolTips) {
        // The first matching entry wins, so a later duplicate is never shown.
        if (QByteArrayView(entry.window) == QByteArrayView(windowName)
            && QByteArrayView(entry.control) == QByteArrayView(control))
            return ToolTipText(entry);
    }
    return QString();
}

int ApplyToolTips(QWidget *window, const char *windowName)
{
    int missing = 0;
    for (const ToolTipEntry &entry : ToolTips) {
        if (QByteArrayView(entry.window) != QByteArrayView(windowName))
            continue;
        const QString name = QString::fromUtf8(entry.control);
        // A control named like its window stands for the window itself, as frmPage does; other
        // names such as "cmdPage(0)" are looked up among the window's descendants.
        QWidget *control = name == QLatin1StringView(windowName)
                               ? window
                               : window->findChild<QWidget *>(name);
        if (control)
            control->setToolTip(ToolTipText(entry));
        else
            ++missing;
    }
    return missing;
}

} // namespace lw
