#pragma once

#include "linkmap/pagethumbnails.h"

namespace lw {

class BookDocument;
class HandheldActions;
class LinkMapWindow;

// Each page of the book as the handheld shows it once settled (240 x 160, no marks); the
// pictures converted once each. A null image for a page outside the book.
ThumbnailProvider HandheldThumbnails(const BookDocument &document);

// The link map draws its pages with the handheld view's rendering, and its double click shows
// the handheld view of that page.
void ConnectLinkMapToHandheldView(LinkMapWindow &map, HandheldActions &handheld,
                                  BookDocument &document);

} // namespace lw
