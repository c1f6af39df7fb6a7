#pragma once

#include <QString>

#include <memory>

class QAction;
class QSettings;

namespace lw {

class Library;
class frmMain;

// "Music on the handheld" for each book: kept in the editor's settings (not in the book file,
// which the handheld's format fixes), off until the author turns it on.
class HandheldMusicChoice
{
public:
    // The editor's settings of this user; or, for a test, an ini file of its own.
    HandheldMusicChoice();
    explicit HandheldMusicChoice(const QString &iniFile);
    ~HandheldMusicChoice();

    bool isOn(const Library &library, const QString &bookName) const;
    void setOn(const Library &library, const QString &bookName, bool on);

private:
    std::unique_ptr<QSettings> mSettings;
};

// The checkable "Music on the handheld" in the book list's context menu, for the open book;
// the MakeROM button's tooltip says whether it is on. Gives the action.
QAction *InstallHandheldMusicAction(frmMain &main);

} // namespace lw
