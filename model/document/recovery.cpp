#include "model/document/recovery.h"

#include "model/book.h"
#include "model/bookfile.h"
#include "model/document/bookdocument.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lw {

RecoveryKeeper::RecoveryKeeper(BookDocument &document, const Library &library, QObject *parent)
    : QObject(parent)
    , mDocument(document)
    , mLibrary(library)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(DelayMs);
    connect(&mTimer, &QTimer::timeout, this, &RecoveryKeeper::WriteNow);
    connect(&mDocument, &BookDocument::changed, this, &RecoveryKeeper::OnChanged);
}

RecoveryKeeper::~RecoveryKeeper() = default;

QString RecoveryKeeper::Folder(const Library &library)
{
    return QDir(library.rootFolder()).filePath(QStringLiteral(".recovery"));
}

QString RecoveryKeeper::FilePath(const Library &library, const QString &bookName)
{
    return QDir(Folder(library)).filePath(bookName);
}

void RecoveryKeeper::OnChanged(const ChangeEvent &event)
{
    if (event.kind == ChangeEvent::Kind::SelectionChanged)
        return;
    const bool modified = mDocument.isModified() && mDocument.hasBook();
    if (event.kind == ChangeEvent::Kind::BookReplaced) {
        // The book set aside was dealt with by whoever replaced it (saved, or its changes
        // dropped after the question). A copy of the new book that the author chose to decide
        // on later stays; a restored one is written again.
        mTimer.stop();
        mBookName = mDocument.bookName();
    } else if (mWasModified && !modified) {
        Discard(); // saved, or undone back to what the file holds
    }
    mWasModified = modified;
    if (modified)
        mTimer.start(); // restarts: the copy follows the last of a burst of changes
}

void RecoveryKeeper::WriteNow()
{
    mTimer.stop();
    if (!mDocument.hasBook() || !mDocument.isModified()
        || !Library::IsPlainBookName(mDocument.bookName()))
        return;
    QDir().mkpath(Folder(mLibrary));
    mBookName = mDocument.bookName();
    // A failed write keeps the former copy; the next change tries again.
    (void)WriteFileAtomically(FilePath(mLibrary, mBookName), BookToBytes(mDocument.book()));
}

void RecoveryKeeper::Discard()
{
    mTimer.stop();
    if (!mBookName.isEmpty())
        Remove(mLibrary, mBookName);
}

void RecoveryKeeper::Remove(const Library &library, const QString &bookName)
{
    if (Library::IsPlainBookName(bookName))
        QFile::remove(FilePath(library, bookName));
}

QStringList RecoveryKeeper::PendingBooks(const Library &library)
{
    QStringList pending;
    const QDir folder(Folder(library));
    const QFileInfoList copies =
        folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &copy : copies) {
        const QString name = copy.fileName();
        if (!Library::IsPlainBookName(name))
            continue; // temporaries of an interrupted write
        const QFileInfo bookFile(library.BookFilePath(name));
        if (bookFile.exists() && bookFile.lastModified() > copy.lastModified())
            Remove(library, name); // saved after the copy was made
        else
            pending.append(name);
    }
    return pending;
}

bool RecoveryKeeper::Load(const Library &library, const QString &bookName, Book &book)
{
    QFile file(FilePath(library, bookName));
    if (!Library::IsPlainBookName(bookName) || !file.open(QIODevice::ReadOnly))
        return false;
    book = Book();
    book.BookName = bookName;
    BookFromBytes(book, file.readAll());
    return true;
}

} // namespace lw
