#pragma once

#include <QString>

class QWidget;

namespace lw {

// The keyboard shortcuts of the book commands, and the one for the About box.
struct ShortcutEntry
{
    const char *keys;    // as QKeySequence reads it
    const char *command; // what it does, Chinese like the editor's messages
};

inline constexpr ShortcutEntry Shortcuts[] = {
    {"Ctrl+N", "新建电子书"},
    {"Ctrl+S", "保存当前电子书"},
    {"Ctrl+B", "把当前电子书制作成卡带映像"},
    {"F1", "关于 Leafwork：版本、书库位置和许可证"},
};

// What each button and list of the editor's three windows does, said to the author. A control
// is named by its window and its object name; button i of a button array is "<array>(i)".
// A shortcut, when the command has one, is shown in the tooltip.
struct ToolTipEntry
{
    const char *window;
    const char *control;
    const char *text;
    const char *shortcut; // nullptr: none
};

inline constexpr ToolTipEntry ToolTips[] = {
    {"frmBookList", "lstBook", "书库里的电子书。单击一本就打开它（未保存的修改会丢失）", nullptr},
    {"frmBookList", "cmdBookList(0)", "新建电子书：输入名称，建一本空书，再在列表里单击打开",
     "Ctrl+N"},
    {"frmBookList", "cmdBookList(1)", "删除当前打开的电子书（先询问；已制作的卡带映像保留）",
     nullptr},
    {"frmBookList", "cmdBookList(2)", "保存当前电子书", "Ctrl+S"},
    {"frmBookList", "cmdBookList(3)",
     "把当前电子书（包括未保存的修改）制作成卡带映像 Book/<书名>.GBA", "Ctrl+B"},

    {"frmMain", "ltvPage", "本书的页面。单击一页，预览窗口显示它并播放它的音乐", nullptr},
    {"frmMain", "cmdPage(0)", "添加页面：选择一张图片，加在最后", nullptr},
    {"frmMain", "cmdPage(1)", "换掉选中页面的图片", nullptr},
    {"frmMain", "cmdPage(2)", "删除选中的页面", nullptr},
    {"frmMain", "cmdPage(3)", "设置选中页面的 MIDI 音乐编号（255 表示不放音乐）", nullptr},
    {"frmMain", "ltvHoter", "选中页面上的文字项。有链接区域的文字项是通往另一页的链接", nullptr},
    {"frmMain", "cmdHoter(0)", "在选中页面上添加一个空白文字项", nullptr},
    {"frmMain", "cmdHoter(1)", "编辑选中的文字项：位置、链接区域、目标页、颜色和文字", nullptr},
    {"frmMain", "cmdHoter(2)", "删除选中的文字项", nullptr},
    {"frmMain", "cmdHoter(3)", "插入文字块：把一段文字按图片宽度分行，每行成为一个文字项",
     nullptr},

    {"frmPage", "frmPage",
     "页面预览：文字画在图片上。鼠标指向链接时变成手形，单击打开链接的页面", nullptr},
};

// The tooltip as shown: the text, then the shortcut in brackets when there is one.
QString ToolTipText(const ToolTipEntry &entry);

// The tooltip of one control as ToolTipText gives it; empty when the table has none.
QString ToolTipFor(const char *windowName, const char *control);

// Sets the tooltips of the window's controls (the window itself when the control names it).
// Gives the number of entries for this window whose control was not found: 0 when every name
// is right.
int ApplyToolTips(QWidget *window, const char *windowName);

} // namespace lw
