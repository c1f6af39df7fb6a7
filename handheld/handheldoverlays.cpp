/*
 * Paints Qt overlays over the handheld screen view: outlines of followable link areas, labelled
 * with their target page, and dashed boxes around texts listed as shortened. Both overlays read
 * the shown page's item records through a RomView over that page's data, with the same record
 * layout and view offset the engine uses, and scale screen pixels by zoom. DrawnTextRect finds a
 * text's box by replaying the pen's advance over its bytes.
 */
#include "handheld/handheldoverlays.h"

#include "engine/common/booklayout.h"
#include "engine/common/glyphtable.h"
#include "engine/common/linkarea.h"
#include "engine/logic/romview.h"
#include "handheld/handheldscreen.h"

#include <QPainter>

namespace lw {

namespace {

RomView PageRom(const HandheldScreen &screen)
{
    return RomView{reinterpret_cast<const uint8_t *>(screen.page().data.constData()),
                   uint32_t(screen.page().data.size())};
}

// Origin and size are both scaled: at zoom 3, (2, 4, 10, 5) becomes (6, 12, 30, 15).
QRect Zoomed(const QRect &r, int zoom)
{
    return QRect(r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom);
}

} // namespace

QRect DrawnTextRect(const HandheldScreen &screen, uint32_t record)
{
    const RomView rom = PageRom(screen);
    const int x = rom.Read16(record + layout::ItemX);
    const int y = rom.Read16(record + layout::ItemY);
    // The pen's advance, byte by byte, as the text drawing moves it (edge cuts aside).
    int width = 0;
    // Over "A", a tab and "B", the width is two narrow advances plus one tab advance.
    for (uint32_t i = 0; i < layout::TextFieldBytes; ++i) {
        const uint8_t c = rom.Pointer(record + layout::ItemText)[i];
        // A zero byte or 0x0D ends the text.
        if (c == 0 || c == 0x0D)
            break;
        // A byte above LastSingle starts a two-byte character, so its second byte is skipped and
        // one wide advance is added.
        if (c > glyphs::LastSingle) {
            width += glyphs::WideAdvance;
            ++i;
        } else if (c == 0x09) {
            width += glyphs::TabAdvance;
        } else if (c != 0x07 && c != 0x0A) {
            width += glyphs::NarrowAdvance;
        }
    }
    const EngineVars &vars = screen.vars();
    // The box is in unzoomed screen pixels, one narrow glyph row high, and the callers zoom it.
    return QRect(x + vars.ViewX, y + vars.ViewY, width, int(glyphs::NarrowRows));
}

void PaintHandheldOverlays(QPainter &painter, const HandheldScreen &screen,
                           const HandheldOverlays &overlays, int zoom)
{
    // When no overlay is on, the painter is left untouched.
    if (!overlays.any())
        return;
    const RomView rom = PageRom(screen);
    const EngineVars &vars = screen.vars();
    // Save and restore keep the font, pen and brush set here from leaking to later painting.
    painter.save();
    QFont font = painter.font();
    // The label font grows with zoom: zoom 2 gives 13 pixels.
    font.setPixelSize(9 + 2 * zoom);
    font.setBold(true);
    painter.setFont(font);
    uint32_t record = vars.ItemAddress;
    // The loop walks the same ItemCount records from ItemAddress that HitTest scans.
    for (uint32_t i = 0; i < vars.ItemCount; ++i, record += layout::ItemRecordBytes) {
        if (overlays.links) {
            const int w = rom.Read16(record + layout::ItemWidth);
            const int h = rom.Read16(record + layout::ItemHeight);
            if (IsFollowableLink(w, h)) {
                const QRect area = Zoomed(QRect(rom.Read16(record + layout::ItemX) + vars.ViewX,
                                                rom.Read16(record + layout::ItemY) + vars.ViewY,
                                                w, h),
                                          zoom);
                painter.setPen(QPen(QColor(0, 200, 255), 1));
                painter.setBrush(QColor(0, 200, 255, 50));
                // Shrinking the rectangle by one keeps the one-pixel outline inside the zoomed
                // area.
                painter.drawRect(area.adjusted(0, 0, -1, -1));
                const QString label =
                    QStringLiteral("→%1").arg(rom.Read16(record + layout::ItemTarget) + 1);
                const QRect labelRect = painter.fontMetrics().boundingRect(label).adjusted(-2, 0, 2, 0);
                // At the area's right end, where it hides the least of a text read left to right.
                QRect box(QPoint(0, 0), labelRect.size());
                box.moveTopRight(area.topRight());
                painter.fillRect(box, QColor(0, 90, 160, 200));
                painter.setPen(Qt::white);
                painter.drawText(box, Qt::AlignCenter, label);
            }
        }
        // shortenedRecords holds record indices, matched against the loop's i.
        if (overlays.shortenedTexts && screen.page().shortenedRecords.contains(int(i))) {
            // The dash width is half the zoom, and at least 1 pixel.
            painter.setPen(QPen(QColor(255, 40, 40), std::max(1, zoom / 2), Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(Zoomed(DrawnTextRect(screen, record), zoom).adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

} // namespace lw
