#pragma once

#include "platform/dialogs.h"

namespace lw {

// The modal services as Qt dialogs, each owned by the window that is active when it opens.
// Part of the editor's library (it needs widgets), not of the core.
class QtDialogs : public Dialogs
{
public:
    QString InputBox(const QString &prompt, const QString &title,
                     const QString &defaultText = QString()) override;
    Answer MsgBox(const QString &prompt, Buttons buttons = Buttons::Ok,
                  const QString &detail = QString()) override;
    QString OpenFile() override;
    std::optional<QColor> ChooseColor(const QColor &initial) override;
};

} // namespace lw
