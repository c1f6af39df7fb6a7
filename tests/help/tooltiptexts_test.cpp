// Every button and list of the three windows says what it does, with the book commands'
// shortcuts.
#include "editorfixture.h"

#include "ui/tooltiptexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QSet>
#include <QKeySequence>

namespace lw {
namespace {

class ToolTipTest : public EditorTest
{
protected:
    QList<QWidget *> windows() { return {&main(), &bookList(), &preview()}; }
};

TEST_F(ToolTipTest, EveryButtonAndListOfTheWindowsHasOne)
{
    const char *names[] = {"frmMain", "frmBookList", "frmPage"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ApplyToolTips(windows()[i], names[i]), 0) << names[i]; // every name found

    // The main window owns the other two, so its children include theirs.
    QSet<QWidget *> controls;
    for (QWidget *window : windows()) {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            controls.insert(button);
        for (QAbstractItemView *list : window->findChildren<QAbstractItemView *>()) {
            if (!qobject_cast<QHeaderView *>(list)) // a list's column headings are part of it
                controls.insert(list);
        }
    }
    for (QWidget *control : controls)
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    EXPECT_EQ(controls.size(), 4 + 4 + 2 + 4 + 1); // two arrays and two lists, four buttons and a list
    EXPECT_FALSE(preview().toolTip().isEmpty());
}

TEST_F(ToolTipTest, TheBookCommandsShowTheirShortcuts)
{
    ApplyToolTips(&bookList(), "frmBookList");
    const struct
    {
        const char *button;
        const char *keys;
    } commands[] = {{"cmdBookList(0)", "Ctrl+N"}, {"cmdBookList(2)", "Ctrl+S"},
                    {"cmdBookList(3)", "Ctrl+B"}};
    for (const auto &command : commands) {
        const auto *button = bookList().findChild<QAbstractButton *>(command.button);
        ASSERT_TRUE(button) << command.button;
        EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral("（%1）").arg(command.keys)))
            << button->toolTip().toStdString();
    }
    // Every shortcut is one the platform reads, and each book command's appears in a tooltip.
    for (const ShortcutEntry &shortcut : Shortcuts) {
        const QKeySequence keys(QString::fromLatin1(shortcut.keys));
        EXPECT_EQ(keys.toString(), QString::fromLatin1(shortcut.keys));
        const bool shown = std::any_of(std::begin(ToolTips), std::end(ToolTips),
                                       [&](const ToolTipEntry &entry) {
                                           return entry.shortcut
                                                  && QByteArrayView(entry.shortcut)
                                                         == QByteArrayView(shortcut.keys);
                                       });
        EXPECT_EQ(shown, QByteArrayView(shortcut.keys) != "F1") << shortcut.keys;
    }
}

} // namespace
} // namespace lw
