#pragma once
// What the editor's dialogs accept in their boxes. A refusal is a message that names the box as
// its label shows it, so the author knows which box to mend; nothing is written meanwhile.

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace lw {

// The number a box holds, or the message that refuses the box.
struct BoxNumber
{
    std::optional<int32_t> value;
    QString refusal; // empty when value holds a number
};

// The shared number rule, then the range: a box outside [min, max] is refused too.
BoxNumber ReadNumberBox(const QString &box, QStringView text, int64_t min = INT32_MIN,
                        int64_t max = INT32_MAX);

// What an item record's 16-bit fields hold; an item's X, Y, Width and Height must lie in it.
constexpr int32_t MaxItemField = 65535;

// The message refusing a colour box that is neither "R,G,B" (each 0 to 255) nor, where
// `emptyAllowed`, empty; empty when the box is fine.
QString ColorBoxRefusal(const QString &box, QStringView text, bool emptyAllowed);

// A note for a target page the book does not have yet (pages count from 1); empty when the
// page is there or the item has no target.
QString TargetPageNote(int32_t nextPageId, int pageCount);

// The handheld's widest character takes a cell of 12 pixels; a text area narrower than that
// holds no character at all.
constexpr int CharacterCellPixels = 12;

// Why the side margins of a text block are refused, and which box the message names.
struct MarginRefusal
{
    QString message;
    bool namesLeft = false;
};

// Margins that leave no room for a single character across the page are refused, naming the
// larger margin's box (the right one when they are equal); none when there is room.
std::optional<MarginRefusal> CheckSideMargins(int32_t pageWidth, int32_t left,
                                              const QString &leftBox, int32_t right,
                                              const QString &rightBox);

// A text the handheld cuts: longer than the 63 GBK bytes of an item's text field.
bool IsCutByHandheld(QStringView text);
// The note listing display lines (numbered from 1) that the handheld will cut; empty for none.
QString CutLinesNote(const QList<int> &lineNumbers);

} // namespace lw
