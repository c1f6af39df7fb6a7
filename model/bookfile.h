#pragma once

#include "model/book.h"

#include <QByteArray>
#include <QString>

namespace lw {

class Library;

// The book file: every field of the book as text, each field followed by the byte 0xFF except
// the last, which is the page count. Per page: MidiId, PageSpare1, PageSpare2, HoterCount, then
// seven fields per item (X, Y, Width, Height, NextPageID, Color, Text), then ImagePath.
// Numbers are decimal; texts are GBK with the spaces at both ends removed; nothing is escaped.
// RomOffset is never stored.

// The bytes of a book file for the book. An empty book is the single field "0".
QByteArray BookToBytes(const Book &book);

// Replaces the pages and the page count of the book with those read from the bytes of a book
// file, field by field, as damaged files need: a field that is missing or a number that does not
// convert leaves the fresh value (0 or empty) and every field is taken by its position.
// Counts are kept as read, negative ones too, with one limit: past the last field of the file
// at most FreshEntriesPastEnd fresh pages (or fresh items of one page) are made, and the count
// becomes the number actually made, so that no count can exhaust memory.
void BookFromBytes(Book &book, const QByteArray &bytes);

constexpr int32_t FreshEntriesPastEnd = 65536;

// Writes the book to the file, replacing it atomically: on failure the old file stays whole.
bool SaveBook(const Book &book, const QString &path, QString *error = nullptr);
// Reads the book's pages from the file. A missing file is created empty and gives no pages.
void LoadBook(Book &book, const QString &path);

// The same on the book file Page/<BookName> of the library. Both do nothing when no book is
// open (BookName empty); SaveBook then returns true.
bool SaveBook(const Library &library, const Book &book, QString *error = nullptr);
void LoadBook(const Library &library, Book &book);

} // namespace lw
