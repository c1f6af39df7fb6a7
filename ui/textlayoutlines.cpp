#include "ui/textlayoutlines.h"

#include "platform/gbk.h"

#include <QList>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace lw {

namespace {

struct DisplayLine
{
    int start = 0; // cursor position of the line's first character
    QString text;  // without the line break that ends it
};

// Reads the lines from the box's own layout, so they break exactly where the box shows them.
// The box lays out lazily; every block is laid out first at the box's current width.
QList<DisplayLine> DisplayLines(const QPlainTextEdit &txtBox)
{
    const QTextDocument *doc = txtBox.document();
    const auto *docLayout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout());
    QList<DisplayLine> lines;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        if (docLayout)
            docLayout->ensureBlockLayout(block);
        const QString blockText = block.text();
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            lines.append({block.position(), blockText});
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString text = blockText.mid(line.textStart(), line.textLength());
            // A soft line break (Shift+Enter) ends its display line like a paragraph end.
            if (text.endsWith(QChar::LineSeparator))
                text.chop(1);
            lines.append({block.position() + line.textStart(), text});
        }
    }
    return lines;
}

int LineOfPosition(const QList<DisplayLine> &lines, int position)
{
    int found = 0;
    for (int i = 0; i < lines.size() && lines[i].start <= position; ++i)
        found = i;
    return found;
}

} // namespace

int LineCount(const QPlainTextEdit &txtBox)
{
    return int(DisplayLines(txtBox).size());
}

int GetCharFromLine(const QPlainTextEdit &txtBox, int LineIndex)
{
    const QList<DisplayLine> lines = DisplayLines(txtBox);
    if (LineIndex == -1)
        LineIndex = LineOfPosition(lines, txtBox.textCursor().position());
    if (LineIndex < 0 || LineIndex >= lines.size())
        return -1;
    return lines[LineIndex].start;
}

int LineLen(const QPlainTextEdit &txtBox, int CharPos)
{
    const int lastPosition = txtBox.document()->characterCount() - 1;
    if (CharPos < 0 || CharPos > lastPosition)
        return 0;
    const QList<DisplayLine> lines = DisplayLines(txtBox);
    return GbkLength(lines[LineOfPosition(lines, CharPos)].text);
}

int GetLineFromChar(const QPlainTextEdit &txtBox, int CharPos)
{
    if (CharPos == -1)
        CharPos = txtBox.textCursor().position();
    return LineOfPosition(DisplayLines(txtBox), CharPos);
}

QString GetLine(const QPlainTextEdit &txtBox, int LineIndex)
{
    const QList<DisplayLine> lines = DisplayLines(txtBox);
    if (LineIndex < 0 || LineIndex >= lines.size())
        return QString();
    // The line is read back through its GBK bytes, as the book file and the cartridge keep it;
    // there is no length limit on a line.
    return GbkDecode(GbkEncode(lines[LineIndex].text));
}

} // namespace lw
