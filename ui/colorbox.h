#pragma once

class QAction;
class QLineEdit;

namespace lw {

class Dialogs;

// Makes a colour text box show the colour it holds, as a swatch at its right end, and opens the
// colour dialog of `dialogs` from that swatch; a chosen colour is written into the box as
// "R,G,B". A box that holds no colour shows an empty swatch. The box keeps its size and place.
// Gives the swatch's action ("actChooseColor").
QAction *AttachColorChooser(QLineEdit *box, Dialogs &dialogs);

} // namespace lw
