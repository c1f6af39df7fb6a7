/*
 * Builds one dialog row: a line edit carrying the given object name, with a caption buddied to it
 * in the grid's next row.
 */
#include "ui/labelledbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lw {

QLineEdit *AddLabelledBox(QGridLayout *grid, QWidget *dialog, const QString &label,
                          const char *name, const QString &text)
{
    auto *box = new QLineEdit(text, dialog);
    box->setObjectName(QLatin1String(name));
    auto *caption = new QLabel(label, dialog);
    caption->setBuddy(box);
    // Using rowCount as the row places each new pair below the rows already added.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

} // namespace lw
