#pragma once
// Replacing a file so that, whenever the program dies, the file holds its old bytes or its new
// ones and no other name in its folder is visible.
//
// The bytes go to a hidden temporary `.NAME.XXXXXX` in the target's folder (written unnamed and
// linked there only once flushed, where the file system allows), which is flushed, renamed over
// the target, and the folder flushed. A program killed between the link and the rename leaves
// only a hidden temporary: listings skip hidden names, and RemoveStaleTemporaries clears them.

#include <QByteArray>
#include <QString>

namespace lw {

// Replaces the file with exactly these bytes, or leaves it as it was. On failure returns false
// and, if given, sets *error to a message naming the path; no temporary is left behind.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Whether a file name is one of the temporaries WriteFileAtomically makes.
bool IsSaveTemporaryName(const QString &fileName);

// Deletes the temporaries of saves that died in the folder, leaving those of saves still
// running (each holds a lock on its temporary). Gives how many were deleted.
int RemoveStaleTemporaries(const QString &folder);

// ---- Test seam ----
// The steps of a replacement, in order. Link happens only with an unnamed temporary.
enum class SaveStep { Create, Write, FlushFile, Link, Rename, FlushFolder, Count };

struct SaveFaults
{
    // Behave as on a file system without unnamed temporary files (FAT, many network drives).
    bool noUnnamedTemporary = false;
    // Called before each step; a non-zero errno makes the step fail with it. May end the program.
    int (*beforeStep)(SaveStep step, void *context) = nullptr;
    void *context = nullptr;
};

// Faults for every later replacement in this process; nullptr for none. Tests only.
void SetSaveFaults(const SaveFaults *faults);

} // namespace lw
