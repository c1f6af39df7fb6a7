#pragma once

class QAction;

namespace lw {

class frmMain;

// "Collect pictures" in the page list's context menu: the open book's pictures copied into its
// library and the pages pointed at the copies, as one undoable step. Pictures that could not be
// collected are listed in a message; their pages keep their paths. Gives the action.
QAction *InstallCollectActions(frmMain &main);

} // namespace lw
