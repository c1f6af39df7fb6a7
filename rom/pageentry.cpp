#include "rom/pageentry.h"

namespace lw {

QString AppendItemRecord(RomWriter &out, const HoterEntry &item, int32_t pageCount)
{
    (void)out.Append16(item.X, "X");
    (void)out.Append16(item.Y, "Y");
    (void)out.Append16(item.Width, "Width");
    (void)out.Append16(item.Height, "Height");
    // Pages count from 1 in the tool and from 0 in the image; 0 (no target) leads to page 0.
    // A text without a link area is never followed, but its target must still name a page of
    // the image (the check refuses links beyond the book); one beyond it leads to page 0.
    const qint64 target = item.NextPageID <= 0 || item.NextPageID > pageCount
                              ? 0
                              : qint64(item.NextPageID) - 1;
    (void)out.Append16(target, "target page");
    (void)out.Append16(ColorToBgr555(ParseColor(item.Color)), "colour");
    QString text = item.Text;
    out.AppendTextField(text);
    return text;
}

QStringList AppendPageEntry(RomWriter &out, const PageEntry &page, int32_t romOffset,
                            int32_t pageCount)
{
    (void)out.Append32(romOffset, "raster offset");
    (void)out.AppendMusicNumber(page.MidiId, "MIDI ID");
    (void)out.Append16(page.HoterCount, "item count");
    QStringList texts;
    texts.reserve(page.Hoters.size());
    for (const HoterEntry &item : page.Hoters)
        texts.append(AppendItemRecord(out, item, pageCount));
    return texts;
}

} // namespace lw
