#pragma once
// Books built by `leafwork make-rom` from a temporary library and read in mGBA: boot to page 0,
// press keys, and the screen the handheld should show, composed on the host from the page's
// raster record, its texts drawn by the shared text drawing, the view and the pointer sprite.

#include "engine/logic/bookindex.h"
#include "engine/logic/enginevars.h"
#include "model/book.h"
#include "model/library.h"
#include "emu/mgbaharness.h"
#include "tests/support/samescreen.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lw::test {

class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // A picture file in the temporary folder: white with a few coloured bars, so that no two
    // positions of the view look alike; its top-left 8 x 8 pixels stay white. Sides of 0 give a file that is no picture.
    QString Picture(const QString &name, int width, int height, int seed = 0) const;

    // Saves the book, builds it with the command line and loads the image into `gba`, then runs
    // until page 0 is shown at full brightness and the engine is idle.
    void BuildAndBoot(const Book &book);

    // Runs frames until the engine is idle with no page pending; false after `maxFrames`.
    bool RunUntilIdle(int maxFrames = 80);

    // Holds keys for `frames` frames, then lets go.
    void Press(uint16_t keys, int frames = 1);

    EngineVars Vars() const;
    BookIndex Index() const;

    // What the screen should show for the current page, view and pointer.
    std::vector<uint16_t> ExpectedScreen() const;

    // The four attribute words of sprite entry 0.
    std::vector<uint16_t> PointerOam() const;

    QTemporaryDir mDir;
    Library mLibrary{mDir.path()};
    QByteArray mImage;
    MgbaHarness gba;
};

} // namespace lw::test
