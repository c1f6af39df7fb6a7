#include "ui/handheldlinkmap.h"

#include "handheld/handheldpage.h"
#include "handheld/handheldscreen.h"
#include "handheld/rastercache.h"
#include "model/document/bookdocument.h"
#include "platform/resources.h"
#include "ui/handheldactions.h"
#include "ui/linkmapwindow.h"

#include <memory>

namespace lw {

ThumbnailProvider HandheldThumbnails(const BookDocument &document)
{
    // The map keeps each page's picture until that page changes; the converted rasters are
    // kept here, so that an edit of a page's items converts nothing again.
    auto rasters = std::make_shared<RasterCache>();
    auto glyphTable = std::make_shared<QByteArray>(
        LoadResource(QStringLiteral("ZIMO")).value_or(QByteArray()));
    return [&document, rasters, glyphTable](int page) {
        const PageEntry *entry = document.page(page);
        if (!entry)
            return QImage();
        HandheldScreen screen;
        screen.Load(EncodeHandheldPage(*entry, rasters.get()), *glyphTable);
        return screen.Image();
    };
}

void ConnectLinkMapToHandheldView(LinkMapWindow &map, HandheldActions &handheld,
                                  BookDocument &document)
{
    map.setThumbnailProvider(HandheldThumbnails(document));
    QObject::connect(&map, &LinkMapWindow::openHandheldView, &handheld,
                     [&document, &handheld](int page) {
                         document.selectPage(page);
                         handheld.ShowHandheldView();
                     });
}

} // namespace lw
