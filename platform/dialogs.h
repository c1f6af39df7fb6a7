#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace lw {

// The platform's modal services as the editor's commands use them. The editor gets them as
// Qt dialogs (QtDialogs); tests answer them from a script (ScriptedDialogs).
class Dialogs
{
public:
    enum class Buttons {
        Ok,
        OkCancel,
        SaveDiscardCancel,   // unsaved changes: 保存 / 不保存 / 取消
        RestoreDiscardLater, // a recovery copy: 恢复 / 丢弃 / 以后再说
        KeepLinksDeleteCancel, // deleting a page that links point past: 保留链接 / 直接删除 / 取消
    };
    enum class Answer { Ok, Cancel, Save, Discard, Restore, Later, KeepLinks, Delete };

    virtual ~Dialogs() = default;

    // Input box: the text typed, or an empty text when the box is cancelled.
    virtual QString InputBox(const QString &prompt, const QString &title,
                             const QString &defaultText = QString()) = 0;

    // Message box with no title of the program's own; line feeds and carriage returns in the
    // prompt break lines. The detail text, when there is one, says more under the prompt.
    // Closing the box answers Cancel (or Later for a recovery copy).
    virtual Answer MsgBox(const QString &prompt, Buttons buttons = Buttons::Ok,
                          const QString &detail = QString()) = 0;

    // File-open dialog with no file-type filter and no title of the program's own: the full
    // path of the chosen file, or an empty text when it is cancelled or fails.
    virtual QString OpenFile() = 0;

    // Colour dialog starting at `initial`: the colour chosen, or none when it is cancelled.
    virtual std::optional<QColor> ChooseColor(const QColor &initial) = 0;
};

} // namespace lw
