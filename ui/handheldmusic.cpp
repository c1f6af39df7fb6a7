/*
 * Keeps a per-book "Music on the handheld" flag in a QSettings store, under the HandheldMusic
 * group, with one key per book file path. It also wires a checkable book-list action to that flag.
 * isOn and setOn ignore an empty book name. setOn stores only true, removes the key for false, and
 * syncs at once. InstallHandheldMusicAction keeps the action's enabled and checked state and the
 * MakeROM button's tooltip in step with the open book. It refreshes them when the action is
 * toggled and when the document reports a replaced book.
 */
#include "ui/handheldmusic.h"

#include "model/library.h"
#include "ui/frmbooklist.h"
#include "ui/frmmain.h"
#include "ui/tooltiptexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QListWidget>
#include <QSettings>
#include <QUrl>

namespace lw {

namespace {

const QString Group = QStringLiteral("HandheldMusic");

// One key per book file: two libraries may hold books of the same name. Slashes encoded, so
// the key is not taken for groups.
QString BookKey(const Library &library, const QString &bookName)
{
    // cleanPath of the absolute path folds "." and ".." parts, so two spellings of one folder give
    // one key. Percent-encoding escapes '/' and non-ASCII bytes: "/books" and "Tale" give
    // "%2Fbooks%2FTale", pure ASCII for fromLatin1.
    const QString file = QDir::cleanPath(QDir(library.rootFolder()).absolutePath()) + u'/'
                         + bookName;
    return QString::fromLatin1(QUrl::toPercentEncoding(file));
}

QString MakeRomToolTip(bool musicOn)
{
    // The button's usual tooltip stays first; the music state is added as its last line.
    return ToolTipFor("frmBookList", "cmdBookList(3)") + u'\n'
           + (musicOn ? QStringLiteral("Music on the handheld：开（页面的 MIDI 音乐放进卡带映像）")
                      : QStringLiteral("Music on the handheld：关"));
}

} // namespace

HandheldMusicChoice::HandheldMusicChoice()
    : mSettings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Leafwork"),
                                            QStringLiteral("editor")))
{
}

HandheldMusicChoice::HandheldMusicChoice(const QString &iniFile)
    : mSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

HandheldMusicChoice::~HandheldMusicChoice() = default;

bool HandheldMusicChoice::isOn(const Library &library, const QString &bookName) const
{
    if (bookName.isEmpty())
        return false;
    // A missing key reads as false, which is why setOn can remove the key for off.
    return mSettings->value(Group + u'/' + BookKey(library, bookName), false).toBool();
}

void HandheldMusicChoice::setOn(const Library &library, const QString &bookName, bool on)
{
    if (bookName.isEmpty())
        return;
    const QString key = Group + u'/' + BookKey(library, bookName);
    // Off is the default: nothing is kept for it.
    if (on)
        mSettings->setValue(key, true);
    else
        mSettings->remove(key);
    // sync writes the change to the store now rather than at a later flush.
    mSettings->sync();
}

QAction *InstallHandheldMusicAction(frmMain &main)
{
    frmBookList *list = main.bookList();
    auto *music = new QAction(QStringLiteral("Music on the handheld"), list);
    music->setObjectName(QStringLiteral("actHandheldMusic"));
    music->setCheckable(true);
    EditorContext &context = main.context();
    auto show = [list, music, &context] {
        const QString book = context.document.bookName();
        const bool on = context.music.isOn(context.library, book);
        // With no book open the action is disabled, and the toggled handler then writes nothing.
        music->setEnabled(!book.isEmpty());
        music->setChecked(on);
        list->cmdBookList->button(3)->setToolTip(MakeRomToolTip(on));
    };
    QObject::connect(music, &QAction::toggled, list, [music, &context, show](bool on) {
        // show() calls setChecked, which emits toggled; a disabled action stops here, and an
        // enabled one writes back the value it already holds, so the second show() changes
        // nothing.
        if (!music->isEnabled())
            return;
        context.music.setOn(context.library, context.document.bookName(), on);
        show();
    });
    QObject::connect(&context.document, &BookDocument::changed, list,
                     [show](const ChangeEvent &event) {
                         // Only a replaced book refreshes the action; other change kinds leave it
                         // as it is.
                         if (event.kind == ChangeEvent::Kind::BookReplaced)
                             show();
                     });
    // Sets the state for the book already open, before any signal arrives.
    show();
    list->lstBook->addAction(music);
    list->lstBook->setContextMenuPolicy(Qt::ActionsContextMenu);
    return music;
}

} // namespace lw
