#pragma once

#include "model/librarylocation.h"

#include <QDialog>

class QTextBrowser;

namespace lw {

// What the program and the cartridge images it builds carry from others, and under which licence.
struct Notice
{
    const char *component;
    const char *use;           // where it is used, Chinese like the editor's messages
    const char *licence;
    const char *debianPackage; // its full licence: /usr/share/doc/<package>/copyright
};

inline constexpr Notice Notices[] = {
    {"misc-fixed 6x12", "卡带映像里的字模（ASCII 字符）", "公有领域（Public domain）",
     "xfonts-base"},
    {"文泉驿点阵宋体 12 像素（WenQuanYi Bitmap Song）", "卡带映像里的字模（汉字）",
     "GPL-2，附字体嵌入例外", "xfonts-wqy"},
    {"DejaVu Sans, DejaVu Serif", "掌机引擎的标题图片和说明图片、示例书的标志",
     "Bitstream Vera 字体许可", "fonts-dejavu-core"},
    {"文泉驿正黑（WenQuanYi Zen Hei）", "掌机引擎的标题图片和说明图片；预览窗口里的文字",
     "GPL-2，附字体嵌入例外", "fonts-wqy-zenhei"},
    {"Fluid (R3) General MIDI SoundFont", "预览时播放页面的 MIDI 音乐", "MIT",
     "fluid-soundfont-gm"},
    {"FluidSynth", "预览时播放页面的 MIDI 音乐", "LGPL-2.1 或更新版本", "libfluidsynth3"},
    {"Qt 6", "编辑器的窗口、图片和文字", "LGPL-3", "libqt6core6"},
    {"FreeType", "Qt 绘制文字", "FreeType 许可（FTL）或 GPL-2", "libfreetype6"},
};

// The About box: the version, the library in use and the notices, with the shortcuts.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(const LibraryLocation &library, QWidget *parent = nullptr);

    // What the box shows, as plain text (for a test or a copy to the clipboard).
    QString text() const;

private:
    QTextBrowser *mText;
};

// The box's contents as HTML.
QString AboutText(const LibraryLocation &library);

} // namespace lw
