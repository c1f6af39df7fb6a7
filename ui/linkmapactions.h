#pragma once

namespace lw {

class frmMain;
class LinkMapWindow;

// The link map of the main window's book: "Link map" in the page list's context menu and
// Ctrl+M in the main window open it. Gives the map window (hidden until opened), so that its
// double click can be led to the handheld view.
LinkMapWindow *InstallLinkMapActions(frmMain &main);

} // namespace lw
