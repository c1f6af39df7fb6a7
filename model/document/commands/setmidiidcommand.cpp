#include "model/document/commands/setmidiidcommand.h"

#include <QCoreApplication>

namespace lw {

SetMidiIdCommand::SetMidiIdCommand(BookDocument *document, int page, int32_t midiId)
    : BookEditCommand(document, QCoreApplication::translate("lw", "设置MIDI编号"))
{
    mAfter.SetMidiId(page, midiId);
    mSelectionAfter = Selection{page, mSelectionBefore.page == page ? mSelectionBefore.item : 0};
    Announce(ChangeEvent::Kind::PagesChanged, ChangeEvent::Kind::PagesChanged, page, -1, 1,
             false);
}

} // namespace lw
