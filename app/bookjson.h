#pragma once

#include "model/book.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lw {

// The book model as JSON, for scripting:
//   {"BookName", "PageCount", "Pages": [{"MidiId", "PageSpare1", "PageSpare2", "HoterCount",
//    "ImagePath", "Hoters": [{"X", "Y", "Width", "Height", "NextPageID", "Color", "Text"}]}]}
// Numbers are JSON numbers, texts JSON strings. Written as UTF-8, indented, with the keys in
// the order of the fields above.
QByteArray BookToJsonText(const Book &book);

// Reads the pages of a book from that JSON (BookName is ignored: the caller names the book).
// Every key is optional and gives the fresh value (0, empty, no entries) when missing; a count
// that is given must match its list, or be negative with an empty list (as a damaged book file
// leaves it). Unknown keys, wrong types and numbers that are not 32-bit whole numbers are
// refused: false, with *error naming the place, and the book untouched.
bool BookFromJson(const QJsonObject &json, Book &book, QString *error);

} // namespace lw
