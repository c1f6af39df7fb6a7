#pragma once

#include <QButtonGroup>
#include <QStringList>

class QWidget;

namespace lw {

// A command button array: buttons on the window sharing one Click handler, connected to the
// group's idClicked, which gives the button's index. Button i is named "<name>(i)".
QButtonGroup *MakeButtonArray(QWidget *window, const char *name, const QStringList &captions);

} // namespace lw
