#pragma once

#include "model/book.h"

#include <QPointF>

namespace lw {

// The item under the mouse in the editor's preview: the first in the page's order whose area
// holds the point with both edges included, so that a text-only item (0 x 0) still answers at
// its one point. The handheld's own rule is LinkAreaContains (engine/common/linkarea.h).
inline const HoterEntry *PreviewItemAt(const PageEntry &page, QPointF at)
{
    for (const HoterEntry &item : page.Hoters) {
        if (item.X <= at.x() && at.x() <= double(item.X) + item.Width && item.Y <= at.y()
            && at.y() <= double(item.Y) + item.Height)
            return &item;
    }
    return nullptr;
}

} // namespace lw
