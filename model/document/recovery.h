#pragma once

#include "model/library.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace lw {

class BookDocument;
struct ChangeEvent;

// Crash recovery: while the open book has unsaved changes, a copy of its book file is kept in
// the library's hidden folder ".recovery" (never listed as a book), written atomically at most
// a few seconds after the last change. Saving, discarding the changes or a clean exit remove it.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int DelayMs = 2000;

    RecoveryKeeper(BookDocument &document, const Library &library, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    // Writes the copy now, if the book has unsaved changes (also on the timer).
    void WriteNow();
    // Removes the open book's copy (after a save, a discard and at a clean exit).
    void Discard();

    static QString Folder(const Library &library);
    static QString FilePath(const Library &library, const QString &bookName);
    // The books with a recovery copy newer than their book file (or without a book file), by
    // name. Older copies are stale and removed.
    static QStringList PendingBooks(const Library &library);
    // Reads a recovery copy into the book (its name set); false when it cannot be read.
    static bool Load(const Library &library, const QString &bookName, struct Book &book);
    static void Remove(const Library &library, const QString &bookName);

private:
    void OnChanged(const ChangeEvent &event);

    BookDocument &mDocument;
    Library mLibrary;
    QString mBookName; // whose copy may be on disk
    bool mWasModified = false;
    QTimer mTimer;
};

} // namespace lw
