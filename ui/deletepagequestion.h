#pragma once

#include "model/book.h"
#include "platform/dialogs.h"

namespace lw {

// Before the page at position `page` is deleted: when items of other pages link to it or to a
// later page, asks whether to keep each link on its page (KeepLinks), delete as the links stand
// (Delete) or not at all (Cancel), saying how many links would lead elsewhere and listing those
// that lead to the page itself. Without such links nothing is asked and the answer is Delete.
Dialogs::Answer AskHowToDeletePage(const Book &book, int page, Dialogs &dialogs);

} // namespace lw
