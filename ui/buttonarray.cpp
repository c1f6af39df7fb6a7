/*
 * Creates a QButtonGroup holding one push button per caption, with each button's id equal to its
 * caption's index. idClicked therefore hands that index to a single handler.
 */
#include "ui/buttonarray.h"

#include <QPushButton>

namespace lw {

QButtonGroup *MakeButtonArray(QWidget *window, const char *name, const QStringList &captions)
{
    auto *array = new QButtonGroup(window);
    array->setObjectName(QLatin1StringView(name));
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], window);
        button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(i));
        // Keeps these buttons from becoming the button that Enter presses.
        button->setAutoDefault(false);
        array->addButton(button, i);
    }
    return array;
}

} // namespace lw
