#pragma once
// Display lines of a multi-line text box, as the box wraps and shows them.
// Character positions are the box document's cursor positions; every line break counts one.

#include <QString>

class QPlainTextEdit;

namespace lw {

// Number of display lines, wrapped lines counted one by one; an empty box has one line.
int LineCount(const QPlainTextEdit &txtBox);

// Character position of the first character of display line LineIndex; -1 when there is no
// such line. LineIndex -1 names the line that holds the cursor.
int GetCharFromLine(const QPlainTextEdit &txtBox, int LineIndex);

// Length in GBK bytes of the display line that holds the character at CharPos, line break
// excluded; 0 for a position outside the text.
int LineLen(const QPlainTextEdit &txtBox, int CharPos);

// Display line that holds the character at CharPos. -1 names the cursor's position; a position
// past the end gives the last line.
int GetLineFromChar(const QPlainTextEdit &txtBox, int CharPos);

// Text of display line LineIndex, line break excluded, as its GBK form reads back (a character
// that GBK lacks comes back as "?"); empty when there is no such line.
QString GetLine(const QPlainTextEdit &txtBox, int LineIndex);

} // namespace lw
