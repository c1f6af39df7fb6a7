/*
 * Records each dialog call in mCalls, filling only the fields its kind uses, then answers it from
 * that kind's queue in first-in order. An empty queue gives the answer a person closing the box
 * would give.
 */
#include "platform/scripteddialogs.h"

namespace lw {

QString ScriptedDialogs::InputBox(const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    mCalls.append({Kind::Input, prompt, title, defaultText, QString(), {}, Buttons::Ok});
    return mInputs.isEmpty() ? QString() : mInputs.dequeue();
}

Dialogs::Answer ScriptedDialogs::MsgBox(const QString &prompt, Buttons buttons,
                                        const QString &detail)
{
    mCalls.append({Kind::Message, prompt, QString(), QString(), detail, {}, buttons});
    if (!mMessages.isEmpty())
        return mMessages.dequeue();
    // These defaults match QtDialogs: an OK-only box is acknowledged, a recovery question is put
    // off, and every other button set is cancelled.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::RestoreDiscardLater:
        return Answer::Later;
    default:
        return Answer::Cancel;
    }
}

QString ScriptedDialogs::OpenFile()
{
    mCalls.append({Kind::Open, QString(), QString(), QString(), QString(), {}, Buttons::Ok});
    return mOpens.isEmpty() ? QString() : mOpens.dequeue();
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor &initial)
{
    mCalls.append({Kind::Color, QString(), QString(), QString(), QString(), initial, Buttons::Ok});
    return mColors.isEmpty() ? std::nullopt : mColors.dequeue();
}

} // namespace lw
