/*
 * Checks the problem list that AssembleRom reports for a small book, and that the build's outcome
 * agrees with it. Each case starts from SoundBook, whose two pages map to 20 x 10 pictures in a
 * FakePictures converter. It changes one thing and compares every line ProblemLine prints with the
 * expected text. Problems that stop the build decide whether an image is made, and they make up
 * the build's reason, one per line in list order.
 */
#include "rom/makerom.h"
#include "rom/romproblems.h"
#include "romfixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace lw {
namespace {

using test::FakePictures;
using test::FakeSources;
using test::SolidRaster;

// Two pages of 20 x 10 pixels; page 1 links to page 2 and carries a text. Nothing to report.
Book SoundBook()
{
    // Link targets count pages from 1, while the page and item indexes passed to the book count
    // from 0.
    Book book;
    book.BookName = QStringLiteral("story");
    book.AddPage(QStringLiteral("A"));
    book.AddPage(QStringLiteral("B"));
    // A 5 x 5 link at the top left of page 1 to page 2; it is what makes page 2 reachable.
    book.AppendHoter(0, 0, 0, 5, 5, 2, QStringLiteral("0,0,0"), QStringLiteral("next"));
    // A text-only item, with width and height 0. Its colour has stray spaces and still draws no
    // warning.
    book.AppendHoter(0, 2, 2, 0, 0, 0, QStringLiteral("255, 0 ,10"), QStringLiteral("title"));
    return book;
}

struct ProblemCase
{
    const char *name;
    // Edits the book or adds pictures before the build.
    std::function<void(Book &, FakePictures &)> prepare;
    QStringList lines; // the whole list, as `check` prints it
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProblemList : public ::testing::TestWithParam<ProblemCase>
{};

// The list the build makes is the one `check` prints; the image is built unless it holds an
// error, and a refused build names every error.
TEST_P(ProblemList, OfASmallBook)
{
    const ProblemCase &c = GetParam();
    FakePictures pictures;
    // The pages name their pictures "A" and "B"; any other path converts as NotPicture.
    pictures.Add("A", SolidRaster(20, 10, 0));
    pictures.Add("B", SolidRaster(20, 10, 0));
    Book book = SoundBook();
    c.prepare(book, pictures);

    // FakeSources gives engine and glyph data of the right sizes, so only the book can cause
    // problems.
    const RomBuild build = AssembleRom(book, FakeSources(), pictures.Converter());
    QStringList lines;
    QStringList errors;
    for (const RomProblem &problem : build.problems) {
        lines.append(ProblemLine(problem));
        // Only problems that stop the build count as errors.
        if (problem.stopsBuild())
            errors.append(problem.text);
    }
    // Joined into one string so a failing comparison shows both lists whole.
    EXPECT_EQ(lines.join('\n').toStdString(), c.lines.join('\n').toStdString());
    EXPECT_EQ(build.ok, errors.isEmpty());
    EXPECT_EQ(build.image.isEmpty(), !errors.isEmpty());
    // The reason lists every error, one per line, in the order of the problem list.
    EXPECT_EQ(build.reason.toStdString(), errors.join('\n').toStdString());
}

// In these cases 33 copies make 66 bytes, so each copy takes 2 bytes.
const QString Qi = QStringLiteral("琪");

// Worked truncations: 70 x's keep 63 bytes and lose 7. 33 two-byte characters keep 31 whole ones
// in 62 bytes, because the 32nd would be split, and lose 2. A part above 255 with the rest valid
// is drawn clamped to 255. A negative part, too few parts, hex or an empty string draws black. A Y
// equal to the picture height is already outside it. X at 18 with width 5 ends at 23, past 20. A
// link moved to page 99 also leaves page 2 unreached, so a note follows the error.
INSTANTIATE_TEST_SUITE_P(
    Books, ProblemList,
    ::testing::Values(
        ProblemCase{"SoundBook", [](Book &, FakePictures &) {}, {}},
        ProblemCase{"MissingPicture",
                    [](Book &b, FakePictures &) { b.SetPagePicture(1, "gone.png"); },
                    {"warning: page 2: the picture \"gone.png\" is missing or not a picture; "
                     "the page shows black"}},
        ProblemCase{"UnreadablePicture",
                    [](Book &b, FakePictures &p) {
                        // The path is known, but the picture cannot be decoded, which gives its
                        // own warning.
                        p.Add("cut.png", PictureRaster{PictureRaster::Status::Unreadable, {},
                                                       EmptyRaster()});
                        // Index 1 is the second page, reported as page 2.
                        b.SetPagePicture(1, "cut.png");
                    },
                    {"warning: page 2: the picture \"cut.png\" cannot be read; the page shows "
                     "black"}},
        ProblemCase{"TextTheBuildShortens",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Text = QString(70, 'x'); },
                    {"warning: page 1, item 2: the text is 70 bytes long; the handheld keeps at "
                     "most 63 and the rest is cut off: \"xxxxxxx\""}},
        ProblemCase{"ChineseTextLosesWholeCharacters",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Text = Qi.repeated(33); },
                    {"warning: page 1, item 2: the text is 66 bytes long; the handheld keeps at "
                     "most 63 and the rest is cut off: \"" + Qi + Qi + "\""}},
        ProblemCase{"ColourWord",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color = "red"; },
                    {"warning: page 1, item 2: the colour \"red\" is not R,G,B with each part "
                     "from 0 to 255; the text is drawn black"}},
        ProblemCase{"ColourChannelOutOfRange",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color = "300,-1,0"; },
                    {"warning: page 1, item 2: the colour \"300,-1,0\" is not R,G,B with each "
                     "part from 0 to 255; the text is drawn black"}},
        ProblemCase{"ColourChannelAbove255",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color = "300,0,7"; },
                    {"warning: page 1, item 2: the colour \"300,0,7\" is not R,G,B with each "
                     "part from 0 to 255; the text is drawn as 255,0,7"}},
        ProblemCase{"ColourOfTwoParts",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color = "255,255"; },
                    {"warning: page 1, item 2: the colour \"255,255\" is not R,G,B with each "
                     "part from 0 to 255; the text is drawn black"}},
        ProblemCase{"ColourInHex",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color = "0x00ff00"; },
                    {"warning: page 1, item 2: the colour \"0x00ff00\" is not R,G,B with each "
                     "part from 0 to 255; the text is drawn black"}},
        ProblemCase{"EmptyColour",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Color.clear(); },
                    {"warning: page 1, item 2: the colour \"\" is not R,G,B with each part "
                     "from 0 to 255; the text is drawn black"}},
        ProblemCase{"ColourOfABlankTextDoesNotMatter",
                    [](Book &b, FakePictures &) {
                        b.Pages[0].Hoters[1].Color = "red";
                        // Blank text draws nothing, so its bad colour is not reported.
                        b.Pages[0].Hoters[1].Text = "   ";
                    },
                    {}},
        ProblemCase{"TextOriginOutsideThePicture",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].Y = 10; },
                    {"warning: page 1, item 2: the text starts at 2, 10, outside the 20 x 10 "
                     "picture, and is not shown"}},
        ProblemCase{"LinkAreaReachingPastTheEdge",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[0].X = 18; },
                    {"warning: page 1, item 1: the link reaches beyond the edge of the 20 x 10 "
                     "picture"}},
        ProblemCase{"LinkAreaOutsideThePicture",
                    [](Book &b, FakePictures &) { b.AppendHoter(0, 20, 0, 5, 5, 1, "0,0,0", ""); },
                    {"warning: page 1, item 3: the link lies outside the 20 x 10 picture and "
                     "can never be followed"}},
        ProblemCase{"LinkBeyondTheBook",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[0].NextPageID = 99; },
                    {"error: page 1, item 1 links to page 99, but the book has 2 pages",
                     "note: page 2 is reached by no link from page 1; the reader gets there "
                     "only by turning pages"}},
        ProblemCase{"TargetBeyondTheBookOfATextOnlyItem",
                    [](Book &b, FakePictures &) { b.Pages[0].Hoters[1].NextPageID = 3; },
                    {"warning: page 1, item 2 names page 3 as its target, but the book has 2 "
                     "pages; it is no link while its Width or Height is 0"}},
        ProblemCase{"PageNoLinkReaches",
                    [](Book &b, FakePictures &) { b.AddPage("A"); },
                    {"note: page 3 is reached by no link from page 1; the reader gets there "
                     "only by turning pages"}},
        ProblemCase{"PageReachedOnlyThroughALinkOutsideItsPicture",
                    [](Book &b, FakePictures &) {
                        b.AddPage("A");
                        // A link from page 2 to page 3, but at Y 10 it lies below the 20 x 10
                        // picture. Only links that can be followed count for reaching a page, so
                        // page 3 still gets its note.
                        b.AppendHoter(1, 0, 10, 5, 5, 3, "0,0,0", "");
                    },
                    {"warning: page 2, item 1: the link lies outside the 20 x 10 picture and "
                     "can never be followed",
                     "note: page 3 is reached by no link from page 1; the reader gets there "
                     "only by turning pages"}},
        ProblemCase{"PageReachedThroughAChainOfLinks",
                    [](Book &b, FakePictures &) {
                        b.AddPage("A");
                        // The same link inside the picture: page 1 reaches page 2 and page 2
                        // reaches page 3, so no note.
                        b.AppendHoter(1, 0, 0, 5, 5, 3, "0,0,0", "");
                    },
                    {}},
        ProblemCase{"EveryErrorNotOnlyTheFirst",
                    [](Book &b, FakePictures &) {
                        b.Pages[0].Hoters[1].X = -5;
                        // A negative X and, on another page, a link to page 99: both errors are
                        // listed and both appear in the reason.
                        b.AppendHoter(1, 0, 0, 5, 5, 99, "0,0,0", "");
                    },
                    {"error: page 1, item 2: X -5 cannot be written as a 16-bit field",
                     "error: page 2, item 1 links to page 99, but the book has 2 pages"}}),
    [](const ::testing::TestParamInfo<ProblemCase> &info) { return info.param.name; });

} // namespace
} // namespace lw
