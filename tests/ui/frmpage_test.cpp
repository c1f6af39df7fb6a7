// The page preview: drawing, resizing, the pointer over links, following them, and music.
#include "editorfixture.h"

#include "media/midifile.h"
#include "media/msplayerclass.h"
#include "ui/handcursor.h"
#include "model/musictext.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QMouseEvent>
#include <QTreeWidget>

#include <vector>

namespace lw {
namespace {

// Sends the move straight to the widget with sendEvent, so the widget has handled it before the
// next line of the test runs. `held` is the set of buttons down during the move; by default none
// are.
void MoveMouse(QWidget &window, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// The one button is passed both as the button that changed and as the set held down, as for a
// plain single press.
void PressMouse(QWidget &window, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// Recognises the hand by its bitmap shape and its hot spot at (5, 0), the values
// HandCursorIsAFingertipAtFiveZero checks. The arrow and every other standard shape fail this
// test.
bool ShowsHand(const QWidget &window)
{
    return window.cursor().shape() == Qt::BitmapCursor && window.cursor().hotSpot() == QPoint(5, 0);
}

// Pixels of nearly this colour inside the rectangle of the drawing (text edges are smoothed).
int CountColour(const QImage &image, const QRect &area, QColor colour)
{
    // A channel matches when it is within 59 of the target. For example, a smoothed red of 200
    // still counts as 255, since the difference is 55.
    auto near = [](int a, int b) { return std::abs(a - b) < 60; };
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Points outside the image are skipped, so the area may reach past the edge of the
            // drawing.
            if (!image.valid(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            count += near(c.red(), colour.red()) && near(c.green(), colour.green())
                     && near(c.blue(), colour.blue());
        }
    }
    return count;
}

// Adds to EditorTest a way to place a tune where the player will find it, and a way to make its
// playback position move forward.
class PreviewTest : public EditorTest
{
protected:
    // A short tune in the library's MIDI folder under the name the preview looks for.
    void WriteTune(const QString &fileName)
    {
        // The file takes the exact name it is given, such as "MIDI007.mid", inside the library's
        // MIDI folder.
        QFile file(mLibrary.midiFolder() + QLatin1Char('/') + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeMidiFile({MidiNote{60, 0, 960, 100}, MidiNote{64, 960, 960, 100}}, 0, 480,
                                500000));
    }

    void RenderMusic(double seconds)
    {
        // Rounds down to whole blocks of 64 samples. For 0.3 s, 13230 samples become 206 blocks,
        // or 13184 samples.
        const int frames = int(seconds * 44100) / 64 * 64;
        std::vector<float> left(frames), right(frames);
        // Each call renders one block and moves the player forward. The sound itself is thrown
        // away; only the position matters.
        for (int done = 0; done < frames; done += 64)
            main().Player()->Render(left.data() + done, right.data() + done, 64);
    }
};

// ---- drawing ----

TEST_F(PreviewTest, DrawsThePictureAtNaturalSizeAndFitsTheClientAreaToIt)
{
    Book story = StoryBook();
    story.AddPage(Picture("small.png", 100, 50, Qt::magenta));
    WriteBook(story);
    OpenBook("Story");
    // StoryBook's first picture is 240 by 160, and the window takes exactly that size.
    EXPECT_EQ(preview().size(), QSize(240, 160));
    EXPECT_EQ(preview().grab().toImage().pixelColor(239, 159), QColor(Qt::red));

    // The window is made larger first, so each page change below must set the size itself rather
    // than keep the old one.
    preview().resize(500, 400); // as the author may drag it
    ClickRow(main().ltvPage, 3);
    EXPECT_EQ(preview().size(), QSize(100, 50));
    EXPECT_EQ(preview().drawing().pixelColor(99, 49), QColor(Qt::magenta));
    ClickRow(main().ltvPage, 0);
    EXPECT_EQ(preview().size(), QSize(240, 160));
    // Checks the grabbed widget as well as its size, so the widget really shrank back and the
    // change is more than the size it reports.
    EXPECT_EQ(preview().grab().toImage().size(), QSize(240, 160));
}

TEST_F(PreviewTest, PrintsItemTextsInTheirColoursFromTheirTopLeftCorner)
{
    Book story = StoryBook();
    // A text-only item on page 0 at (150, 20) whose colour text cannot be read as a colour. The
    // black check at that point below relies on it.
    story.AppendHoter(0, 150, 20, 0, 0, 0, QStringLiteral("no colour"), QStringLiteral("Black"));
    WriteBook(story);
    OpenBook("Story");
    const QImage drawing = preview().drawing();

    // "Go" in yellow from (10, 10): ink to the right of and below the corner only.
    EXPECT_GT(CountColour(drawing, QRect(10, 10, 40, 30), Qt::yellow), 0);
    // No yellow above y = 10 and none left of x = 10, so the text starts at the item's corner and
    // is not centred around it.
    EXPECT_EQ(CountColour(drawing, QRect(0, 0, 240, 10), Qt::yellow), 0);
    EXPECT_EQ(CountColour(drawing, QRect(0, 0, 10, 160), Qt::yellow), 0);
    // A colour text that does not parse is black; "Hi" is black by its colour.
    EXPECT_GT(CountColour(drawing, QRect(150, 20, 60, 30), Qt::black), 0);
    EXPECT_GT(CountColour(drawing, QRect(100, 100, 40, 30), Qt::black), 0);
    // The picture shows everywhere else; link areas are not drawn.
    EXPECT_EQ(drawing.pixelColor(5, 5), QColor(Qt::red));
    // (58, 28) lies inside the first link's area, which runs from (10, 10) to (60, 30), and it
    // still shows the picture.
    EXPECT_EQ(drawing.pixelColor(58, 28), QColor(Qt::red));
}

TEST_F(PreviewTest, MissingPictureLeavesACleanWindowWithSizeAndMusicAsTheyWere)
{
    Book story = StoryBook();
    story.SetMidiId(0, 7);
    // Page 1 points at a picture file that does not exist, while page 0 keeps its picture and tune
    // 7.
    story.Pages[1].ImagePath = mDir.filePath("gone.png");
    story.AppendHoter(1, 1, 1, 1, 1, 1, QString(), QStringLiteral("on the missing page"));
    WriteBook(story);
    OpenBook("Story");
    ASSERT_NE(main().Player(), nullptr);

    ClickRow(main().ltvPage, 1);
    EXPECT_TRUE(preview().drawing().isNull());
    // The size stays that of page 0's picture and does not collapse with the missing picture.
    EXPECT_EQ(preview().size(), QSize(240, 160));
    ASSERT_EQ(main().ltvHoter->topLevelItemCount(), 1); // the items of the selected page
    EXPECT_EQ(Row(main().ltvHoter, 0)[6], QStringLiteral("on the missing page"));
    EXPECT_EQ(main().Player()->PlayState(), 2);         // page 1's music plays on
    // Music id 7 becomes a name padded to three digits.
    EXPECT_EQ(main().Player()->FileName(), mLibrary.midiFolder() + QStringLiteral("/MIDI007.mid"));
}

TEST_F(PreviewTest, NoPageShowsNothing)
{
    // A book with no pages at all.
    Book empty;
    empty.BookName = QStringLiteral("Empty");
    WriteBook(empty);
    OpenBook("Empty");
    EXPECT_TRUE(preview().drawing().isNull());
    // No player exists while no page is shown.
    EXPECT_EQ(main().Player(), nullptr);
    MoveMouse(preview(), QPoint(10, 10));
    // A link target of 0 means the pointer is over no link.
    EXPECT_EQ(preview().LinkTarget(), 0);
    EXPECT_FALSE(ShowsHand(preview()));
}

// ---- the pointer ----

struct Hover
{
    const char *name;
    // Position in the preview's own coordinates.
    QPoint at;
    // The LinkTarget expected after the move.
    int32_t target;
    bool hand;
};

// Lets the test framework print a failing case by its name instead of by its raw bytes.
void PrintTo(const Hover &hover, std::ostream *out)
{
    *out << hover.name;
}

class HoverTest : public PreviewTest, public ::testing::WithParamInterface<Hover>
{};

TEST_P(HoverTest, PointerAndLinkTargetFollowTheItemUnderTheMouse)
{
    Book story = StoryBook();
    // Overlapping the first link: the first item in the list wins where both cover.
    story.AppendHoter(0, 40, 20, 40, 40, 2, QString(), QStringLiteral("second"));
    WriteBook(story);
    OpenBook("Story");
    MoveMouse(preview(), GetParam().at);
    EXPECT_EQ(preview().LinkTarget(), GetParam().target);
    EXPECT_EQ(ShowsHand(preview()), GetParam().hand);
    // Whenever the hand is not shown, the cursor must be back to the plain arrow.
    if (!GetParam().hand) {
        EXPECT_EQ(preview().cursor().shape(), Qt::ArrowCursor);
    }
}

// Corners count as inside: (60, 30) is in the first link and (81, 61) is one past the second
// link's last point, (80, 60). The text-only item at (100, 100) shows the hand only at that exact
// point and leads nowhere.
INSTANTIATE_TEST_SUITE_P(
    Points, HoverTest,
    ::testing::Values(Hover{"TopLeftCorner", {10, 10}, 3, true},
                      Hover{"BottomRightCornerIncluded", {60, 30}, 3, true},
                      Hover{"OverlapFirstWins", {45, 25}, 3, true},
                      Hover{"SecondWhereAlone", {70, 50}, 2, true},
                      Hover{"JustPastTheArea", {81, 61}, 0, false},
                      Hover{"TextOnlyItemAtItsPoint", {100, 100}, 0, true},
                      Hover{"TextOnlyItemBesideIt", {101, 100}, 0, false},
                      Hover{"Nowhere", {200, 150}, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Moves with a button held are ignored. The target and the hand stay from the earlier move, even
// over empty picture at (200, 150).
TEST_F(PreviewTest, MovingWithAButtonHeldChangesNothing)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    MoveMouse(preview(), QPoint(20, 20));
    ASSERT_EQ(preview().LinkTarget(), 3);
    MoveMouse(preview(), QPoint(200, 150), Qt::LeftButton);
    EXPECT_EQ(preview().LinkTarget(), 3);
    EXPECT_TRUE(ShowsHand(preview()));
}

TEST_F(PreviewTest, HandCursorIsAFingertipAtFiveZero)
{
    const QCursor hand = HandCursor();
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    // Converted to RGB32 so that pixelColor compares plainly with black, whatever the bitmap's
    // monochrome format.
    const QImage image = hand.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = hand.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // In the mask, black marks a pixel that is drawn; any other colour leaves it see-through.
    auto opaque = [&](int x, int y) { return mask.pixelColor(x, y) == Qt::black; };
    auto black = [&](int x, int y) { return image.pixelColor(x, y) == Qt::black; };
    EXPECT_TRUE(opaque(5, 0) && black(5, 0));      // the outline at the fingertip
    EXPECT_TRUE(opaque(5, 3) && !black(5, 3));     // white inside the finger
    EXPECT_TRUE(opaque(10, 15) && !black(10, 15)); // white inside the palm
    // Two corners and a point below the fingertip are see-through.
    EXPECT_FALSE(opaque(0, 0));
    EXPECT_FALSE(opaque(31, 31));
    EXPECT_FALSE(opaque(5, 30));
}

// ---- clicks ----

TEST_F(PreviewTest, ClickOnALinkOpensItsPage)
{
    WriteBook(StoryBook());
    OpenBook("Story");
    // The pointer is moved over the link before the press, as a user's would be.
    MoveMouse(preview(), QPoint(20, 20));
    PressMouse(preview(), QPoint(20, 20));
    // Link target 3 selects row 2, because targets count pages from 1 and rows count from 0.
    EXPECT_EQ(SelectedRow(main().ltvPage), 2);
    ASSERT_EQ(main().ltvHoter->topLevelItemCount(), 1);
    EXPECT_EQ(Row(main().ltvHoter, 0)[6], QStringLiteral("Back"));
    EXPECT_EQ(preview().drawing().pixelColor(200, 10), QColor(Qt::blue));
    // After the page changes, the target and cursor are reset even though the pointer has not
    // moved.
    EXPECT_EQ(preview().LinkTarget(), 0);
    EXPECT_EQ(preview().cursor().shape(), Qt::ArrowCursor);

    // Back again by the link on page 3, with the right button too.
    MoveMouse(preview(), QPoint(30, 125));
    // The right button follows links just as the left one does.
    PressMouse(preview(), QPoint(30, 125), Qt::RightButton);
    EXPECT_EQ(SelectedRow(main().ltvPage), 0);
}

TEST_F(PreviewTest, ClickWithNoTargetRedrawsThePageAndRestartsItsMusic)
{
    Book story = StoryBook();
    story.SetMidiId(0, 7);
    // A target of 9 is past the book's last page, and the next item has target 0.
    story.AppendHoter(0, 150, 10, 20, 20, 9, QString(), QStringLiteral("past the end"));
    story.AppendHoter(0, 150, 40, 20, 20, 0, QString(), QStringLiteral("to nowhere"));
    WriteBook(story);
    WriteTune(QStringLiteral("MIDI007.mid"));
    OpenBook("Story");

    // Three presses that lead nowhere: the target past the end, the target 0, and a spot with no
    // item.
    for (const QPoint at : {QPoint(160, 20), QPoint(160, 50), QPoint(200, 150)}) {
        SCOPED_TRACE(at.y());
        // Plays 0.3 s first so that the position is clearly above 0. A return to exactly 0 then
        // shows the music restarted.
        RenderMusic(0.3);
        ASSERT_GT(main().Player()->Position(), 0.2f);
        // Empties the drawing, so a non-null drawing after the press proves the page was drawn
        // again.
        preview().Clear();
        MoveMouse(preview(), at);
        PressMouse(preview(), at);
        EXPECT_EQ(SelectedRow(main().ltvPage), 0);
        EXPECT_FALSE(preview().drawing().isNull());
        EXPECT_EQ(main().Player()->Position(), 0.0f); // from its beginning again
        EXPECT_EQ(main().Player()->PlayState(), 2);
    }
}

// ---- music ----

struct Music
{
    int32_t midiId;
    const char *file; // nullptr: no music
};

void PrintTo(const Music &music, std::ostream *out)
{
    *out << "MidiId " << music.midiId;
}

class MusicTest : public PreviewTest, public ::testing::WithParamInterface<Music>
{};

TEST_P(MusicTest, PagePlaysTheFileNamedAfterItsNumber)
{
    // Page 2 plays a tune; showing page 1 stops it and plays page 1's, if any.
    Book story = StoryBook();
    // Page 0 gets the case's id, and page 1 gets 42. Page 1 is shown first, so coming back to page
    // 0 must replace or stop a tune that is already playing.
    story.SetMidiId(0, GetParam().midiId);
    story.SetMidiId(1, 42);
    WriteBook(story);
    OpenBook("Story");
    ClickRow(main().ltvPage, 1);
    ASSERT_EQ(main().Player()->FileName(), mLibrary.midiFolder() + QStringLiteral("/MIDI042.mid"));
    ClickRow(main().ltvPage, 0);
    if (GetParam().file) {
        EXPECT_EQ(main().Player()->FileName(),
                  mLibrary.midiFolder() + QLatin1Char('/') + QLatin1StringView(GetParam().file));
        EXPECT_EQ(main().Player()->PlayState(), 2);
    } else {
        // With no file for page 0, page 1's tune must have been stopped, not left running.
        EXPECT_EQ(main().Player()->PlayState(), 0);
    }
    // MusicFilePath is empty exactly when no tune is expected, so the naming rule and the player
    // agree case by case.
    EXPECT_EQ(MusicFilePath(mLibrary.midiFolder(), GetParam().midiId).isEmpty(), !GetParam().file);
}

// 1007 plays the same file as 7, and 1255 has no music, like 255. -7 keeps its minus sign inside
// the padding, giving "MIDI00-7.mid".
INSTANTIATE_TEST_SUITE_P(Numbers, MusicTest,
                         ::testing::Values(Music{7, "MIDI007.mid"}, Music{0, "MIDI000.mid"},
                                           Music{999, "MIDI999.mid"}, Music{1007, "MIDI007.mid"},
                                           Music{-7, "MIDI00-7.mid"}, Music{255, nullptr},
                                           Music{1255, nullptr}),
                         [](const auto &info) {
                             const int32_t n = info.param.midiId;
                             // Test names allow only letters, digits and underscores, so the sign
                             // becomes a word. For example, -7 gives "Minus7" and 1007 gives
                             // "Number1007".
                             return (n < 0 ? "Minus" : "Number") + std::to_string(std::abs(n));
                         });

} // namespace
} // namespace lw
