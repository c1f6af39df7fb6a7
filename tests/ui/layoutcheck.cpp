/*
 * Finds layout faults in one window by walking every visible widget that belongs to it, not to a
 * child window. Each label, button, text field or item view is checked for fitting inside the
 * window and for being large enough for its text. Group boxes get the same two checks. Afterwards,
 * each pair of those controls, group boxes excluded, is tested for overlap unless one contains the
 * other. Every fault becomes one line of the returned text.
 */
#include "layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

namespace lw {

namespace {

// Prefers the object name, then the caption of a label or button, then the class name, so that
// every report names something.
QString Name(const QWidget *control)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return QStringLiteral("button \"%1\"").arg(button->text());
    return QString::fromLatin1(control->metaObject()->className());
}

// Controls the author reads or uses; frames and scroll areas only hold them.
bool IsControl(const QWidget *widget)
{
    // Group boxes are not on this list. They are checked for bounds and title, but may overlap
    // controls, which they usually contain.
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractItemView *>(widget);
}

// Width and height the control needs to show its caption whole; none for the others.
QSize NeededForText(const QWidget *control)
{
    const QFontMetrics metrics(control->font());
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return {metrics.horizontalAdvance(label->text()), metrics.height()};
    // A check box is measured by its own size hint, which includes the tick box as well as the
    // text.
    if (const auto *check = qobject_cast<const QCheckBox *>(control))
        return {check->sizeHint().width(), metrics.height()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return {metrics.horizontalAdvance(button->text()) + 4, metrics.height()};
    if (qobject_cast<const QLineEdit *>(control))
        return {0, metrics.height() + 2};
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return {metrics.horizontalAdvance(frame->title()), 0};
    // An empty QSize is -1 by -1, so no width or height ever falls below it and these controls
    // never count as cut off.
    return {};
}

} // namespace

std::string LayoutProblems(const QWidget &window)
{
    QStringList problems;
    QList<const QWidget *> controls;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Widgets of dialogs parented to this window and hidden widgets are both skipped.
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        const QRect at(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        const bool isFrame = qobject_cast<const QGroupBox *>(widget) != nullptr;
        if (!IsControl(widget) && !isFrame)
            continue;
        // The control must lie wholly inside the window; crossing any edge counts.
        if (!window.rect().contains(at))
            problems << QStringLiteral("%1 reaches out of the window").arg(Name(widget));
        const QSize needed = NeededForText(widget);
        if (widget->width() < needed.width() || widget->height() < needed.height())
            problems << QStringLiteral("%1 cuts its text off").arg(Name(widget));
        if (IsControl(widget))
            controls << widget;
    }
    // Each pair is compared once, with i before j.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls[i];
            const QWidget *b = controls[j];
            // A control inside another, such as one placed in an item view, is meant to cover it
            // and is not reported.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(&window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(&window, QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                problems << QStringLiteral("%1 overlaps %2").arg(Name(a), Name(b));
        }
    }
    // No problems give an empty string.
    return problems.join(u'\n').toStdString();
}

} // namespace lw
