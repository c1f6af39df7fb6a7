#include "ui/textlayoutlines.h"

#include "platform/gbk.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace lw {

namespace {

// The box lays out lazily; a block is laid out at the box's current width before it is read,
// so the lines break exactly where the box shows them.
const QTextLayout *BlockLayout(const QPlainTextEdit &txtBox, const QTextBlock &block)
{
    const QAbstractTextDocumentLayout *docLayout = txtBox.document()->documentLayout();
    if (const auto *plain = qobject_cast<const QPlainTextDocumentLayout *>(docLayout))
        plain->ensureBlockLayout(block);
    const QTextLayout *layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout : nullptr;
}

int LinesOf(const QTextLayout *layout)
{
    return layout ? layout->lineCount() : 1;
}

// One display line: its block and its number inside the block.
struct LineRef
{
    QTextBlock block;
    int lineInBlock = 0;
    int index = -1; // display line number in the whole box; -1 when there is no such line
};

LineRef LineAt(const QPlainTextEdit &txtBox, int index)
{
    if (index < 0)
        return {};
    int first = 0;
    for (QTextBlock block = txtBox.document()->firstBlock(); block.isValid(); block = block.next()) {
        const int lines = LinesOf(BlockLayout(txtBox, block));
        if (index < first + lines)
            return {block, index - first, index};
        first += lines;
    }
    return {};
}

// The line that holds a cursor position; a position past the end gives the last line.
LineRef LineHolding(const QPlainTextEdit &txtBox, int position)
{
    int first = 0;
    for (QTextBlock block = txtBox.document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = BlockLayout(txtBox, block);
        const int lines = LinesOf(layout);
        // A block's last position is its line break, which belongs to its last line.
        if (position < block.position() + block.length() || !block.next().isValid()) {
            int line = lines - 1;
            if (layout) {
                const int at = std::clamp(position - block.position(), 0, block.length() - 1);
                const int found = layout->lineForTextPosition(at).lineNumber();
                if (found >= 0)
                    line = found;
            }
            return {block, line, first + line};
        }
        first += lines;
    }
    return {};
}

int LineStart(const LineRef &ref)
{
    const QTextLayout *layout = ref.block.layout();
    const bool laidOut = layout && layout->lineCount() > 0;
    return ref.block.position() + (laidOut ? layout->lineAt(ref.lineInBlock).textStart() : 0);
}

QString LineText(const LineRef &ref)
{
    QString text = ref.block.text();
    const QTextLayout *layout = ref.block.layout();
    if (layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(ref.lineInBlock);
        text = text.mid(line.textStart(), line.textLength());
    }
    // A soft line break (Shift+Enter) ends its display line like a paragraph end.
    if (text.endsWith(QChar::LineSeparator))
        text.chop(1);
    return text;
}

} // namespace

int LineCount(const QPlainTextEdit &txtBox)
{
    int count = 0;
    for (QTextBlock block = txtBox.document()->firstBlock(); block.isValid(); block = block.next())
        count += LinesOf(BlockLayout(txtBox, block));
    return count;
}

int GetCharFromLine(const QPlainTextEdit &txtBox, int LineIndex)
{
    const LineRef ref = LineIndex == -1 ? LineHolding(txtBox, txtBox.textCursor().position())
                                        : LineAt(txtBox, LineIndex);
    return ref.index < 0 ? -1 : LineStart(ref);
}

int LineLen(const QPlainTextEdit &txtBox, int CharPos)
{
    const int lastPosition = txtBox.document()->characterCount() - 1;
    if (CharPos < 0 || CharPos > lastPosition)
        return 0;
    return GbkLength(LineText(LineHolding(txtBox, CharPos)));
}

int GetLineFromChar(const QPlainTextEdit &txtBox, int CharPos)
{
    if (CharPos == -1)
        CharPos = txtBox.textCursor().position();
    return std::max(LineHolding(txtBox, std::max(CharPos, 0)).index, 0);
}

QString GetLine(const QPlainTextEdit &txtBox, int LineIndex)
{
    const LineRef ref = LineAt(txtBox, LineIndex);
    if (ref.index < 0)
        return QString();
    // The line is read back through its GBK bytes, as the book file and the cartridge keep it;
    // there is no length limit on a line.
    return GbkDecode(GbkEncode(LineText(ref)));
}

} // namespace lw
