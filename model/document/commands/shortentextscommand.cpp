#include "model/document/commands/shortentextscommand.h"

#include <QCoreApplication>

namespace lw {

ShortenTextsCommand::ShortenTextsCommand(BookDocument *document,
                                         const QList<ShortenedText> &texts)
    : BookEditCommand(document, QCoreApplication::translate("lw", "缩短过长的文字"))
{
    ApplyRomChanges(mAfter, RomChanges{{}, texts});
    // The lists show the shortened texts; the page is not drawn again or its music restarted.
    Announce(ChangeEvent::Kind::BookChanged, ChangeEvent::Kind::BookChanged, -1, -1, 0, false);
}

} // namespace lw
