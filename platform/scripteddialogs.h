#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QQueue>

namespace lw {

// Dialogs answered from a script instead of by a person: every call is recorded, and each
// takes the next scripted answer of its kind. A call with no answer left is cancelled (an
// OK-only message box is acknowledged), as a person closing the box would.
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Input, Message, Open, Color };

    struct Call
    {
        Kind kind;
        QString prompt;
        QString title;       // input box
        QString defaultText; // input box
        QString detail;      // message box
        QColor initial = {}; // colour dialog
        Buttons buttons = Buttons::Ok;
    };

    void AnswerInput(const QString &text) { mInputs.enqueue(text); }
    void AnswerMessage(Answer answer) { mMessages.enqueue(answer); }
    void AnswerOpen(const QString &path) { mOpens.enqueue(path); }
    // A colour dialog answered with none is cancelled.
    void AnswerColor(std::optional<QColor> color) { mColors.enqueue(color); }

    const QList<Call> &calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // Scripted answers that no call has taken yet.
    qsizetype unusedAnswers() const
    {
        return mInputs.size() + mMessages.size() + mOpens.size() + mColors.size();
    }

    QString InputBox(const QString &prompt, const QString &title,
                     const QString &defaultText = QString()) override;
    Answer MsgBox(const QString &prompt, Buttons buttons = Buttons::Ok,
                  const QString &detail = QString()) override;
    QString OpenFile() override;
    std::optional<QColor> ChooseColor(const QColor &initial) override;

private:
    QList<Call> mCalls;
    QQueue<QString> mInputs;
    QQueue<Answer> mMessages;
    QQueue<QString> mOpens;
    QQueue<std::optional<QColor>> mColors;
};

} // namespace lw
