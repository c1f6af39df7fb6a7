#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace lw {

// A single-line text box with its label to the left, added as the next row of a dialog's grid.
// The box carries its control name so that tests and handlers find it by name.
QLineEdit *AddLabelledBox(QGridLayout *grid, QWidget *dialog, const QString &label,
                          const char *name, const QString &text = QString());

} // namespace lw
