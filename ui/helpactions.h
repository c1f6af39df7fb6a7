#pragma once

namespace lw {

class frmMain;

// The editor's help beside the windows' own controls: the book commands' shortcuts (Ctrl+N,
// Ctrl+S, Ctrl+B) in every window of the program, the About box from F1 and from the book
// list's context menu, and the library in use on the book list's tooltip.
void InstallHelpActions(frmMain &main);

} // namespace lw
