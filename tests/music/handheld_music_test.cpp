// Page tunes heard in mGBA: books built by `leafwork make-rom --music`, the emulator's sound
// output compared with the rendered tunes by cross-correlation, and a book built without the
// option that stays byte for byte as before and silent.

#include "engine/common/musiclayout.h"
#include "engine/logic/enginevars.h"
#include "engine_symbols.h"
#include "media/midifile.h"
#include "media/tunecache.h"
#include "model/bookfile.h"
#include "model/library.h"
#include "emu/mgbaharness.h"
#include "tests/support/leafworkrun.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

namespace lw::test {
namespace {

namespace sym = engine_symbols;

constexpr uint64_t MaxBootCycles = 3000ull * CyclesPerFrame;
constexpr int FrameSamples = int(music::SamplesPerFrame);
constexpr int TuneRate = int(music::SampleRate);

// ---- Comparing sound -------------------------------------------------------------------------

// The emulator's output brought to the tune's rate: the mean of the output samples within each
// tune sample's period (the cycles of one output sample and of one tune sample).
std::vector<float> AtTuneRate(const std::vector<int16_t> &output, double outputRate)
{
    const double cyclesPerOutput = 16777216.0 / outputRate;
    const double cyclesPerTune = music::CyclesPerSample;
    std::vector<float> out;
    size_t i = 0;
    for (int64_t k = 0;; ++k) {
        const double end = (k + 1) * cyclesPerTune;
        double sum = 0;
        int n = 0;
        while (i < output.size() && i * cyclesPerOutput < end) {
            sum += output[i++];
            ++n;
        }
        if (i >= output.size())
            break;
        out.push_back(n ? float(sum / n) : (out.empty() ? 0.0f : out.back()));
    }
    return out;
}

std::vector<float> Floats(const QByteArray &tune)
{
    std::vector<float> out;
    for (char s : tune)
        out.push_back(float(int8_t(s)));
    return out;
}

// Normalised cross-correlation of y[from, from + count) with the tune, played round and round,
// from tune sample `lag` on.
double Correlation(const std::vector<float> &y, size_t from, size_t count,
                   const std::vector<float> &tune, size_t lag, size_t step = 1)
{
    double sy = 0, sr = 0, syy = 0, srr = 0, syr = 0;
    double n = 0;
    const size_t length = tune.size();
    for (size_t i = from; i < from + count && i < y.size(); i += step) {
        const double a = y[i];
        const double b = tune[(i - from + lag) % length];
        sy += a, sr += b, syy += a * a, srr += b * b, syr += a * b;
        ++n;
    }
    const double cov = syr - sy * sr / n;
    const double vy = syy - sy * sy / n;
    const double vr = srr - sr * sr / n;
    return vy > 0 && vr > 0 ? cov / std::sqrt(vy * vr) : 0.0;
}

struct Match
{
    size_t lag = 0; // the tune sample heard at the window's first sample
    double correlation = -1;
};

// Where in the tune the window [from, from + count) of y is: a coarse search over every eighth
// lag with every eighth sample, then every lag around the best.
Match FindInTune(const std::vector<float> &y, size_t from, size_t count,
                 const std::vector<float> &tune)
{
    Match coarse;
    for (size_t lag = 0; lag < tune.size(); lag += 4) {
        const double c = Correlation(y, from, count, tune, lag, 8);
        if (c > coarse.correlation)
            coarse = {lag, c};
    }
    Match best;
    for (size_t d = 0; d <= 16; ++d) {
        const size_t lag = (coarse.lag + tune.size() - 8 + d) % tune.size();
        const double c = Correlation(y, from, count, tune, lag);
        if (c > best.correlation)
            best = {lag, c};
    }
    return best;
}

// The start, from `from` on in steps of a frame, of the window of `count` samples in which the
// tune, heard from tune sample `lag` at sample 0, is loudest.
size_t LoudestWindow(const std::vector<float> &tune, size_t lag, size_t from, size_t to,
                     size_t count)
{
    size_t best = from;
    double loudest = -1;
    for (size_t start = from; start + count <= to; start += FrameSamples) {
        double energy = 0;
        for (size_t i = start; i < start + count; i += 4) {
            const double v = tune[(i + lag) % tune.size()];
            energy += v * v;
        }
        if (energy > loudest) {
            loudest = energy;
            best = start;
        }
    }
    return best;
}

// ---- Books -----------------------------------------------------------------------------------

// `notes` notes of a quarter each at 120 beats a minute, half a second apiece, in a pattern that
// does not repeat within the tune.
QByteArray Melody(int notes, int program, int firstKey)
{
    QList<MidiNote> melody;
    for (int i = 0; i < notes; ++i)
        melody.append(MidiNote{firstKey + (i * 7 + i * i) % 19, i * 480, 400, 110});
    return MakeMidiFile(melody, program, 480, 500000);
}

class HandheldMusic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(library.EnsureFolders());
        WriteMidi(1, Melody(4, 0, 55));   // tune A: piano, two seconds and its release
        WriteMidi(2, Melody(6, 56, 62));  // tune B: trumpet, three seconds
        book.BookName = "music";
        const QString picture =
            SavePicture(SolidPicture(240, 160, qRgb(40, 90, 160)), dir.filePath("page.png"));
        for (int32_t midi : {1, 1, 2, 255}) {
            book.AddPage(picture);
            book.SetMidiId(book.PageCount - 1, midi);
        }
        // Pages 1 and 2 are full of text, so that their copies keep the fade-out steps busy
        // (and DMA 3 with them) while the sound goes on.
        const QString line = QString::fromUtf8("图画书的音乐在掌机上播放，翻页时不断。").repeated(2);
        for (int page : {1, 2}) {
            for (int i = 0; i < 20; ++i)
                book.AppendHoter(page, 0, 8 * i, 0, 0, 0, "255,255,255", line);
        }
    }

    void WriteMidi(int number, const QByteArray &bytes)
    {
        QFile file(library.midiFolder() + QStringLiteral("/MIDI00%1.mid").arg(number));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Build(bool music)
    {
        QString error;
        EXPECT_TRUE(SaveBook(library, book, &error)) << error.toStdString();
        QStringList arguments{"make-rom", "--library", dir.path(), book.BookName};
        if (music)
            arguments.insert(1, "--music");
        const Outcome made = RunLeafwork(arguments);
        EXPECT_EQ(made.status, 0) << made.err.toStdString();
        QFile file(library.CartridgeFilePath(book.BookName));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void Boot(const QByteArray &image)
    {
        mImage = image;
        ASSERT_TRUE(gba.Load(std::span(reinterpret_cast<const uint8_t *>(mImage.constData()),
                                       size_t(mImage.size()))));
        ASSERT_TRUE(gba.RunUntil(sym::FrameStep, MaxBootCycles));
        ASSERT_TRUE(RunUntilIdle());
    }

    bool RunUntilIdle(int maxFrames = 80)
    {
        for (int i = 0; i < maxFrames; ++i) {
            gba.RunFrames(1);
            const EngineVars vars = gba.ReadStruct<EngineVars>(sym::Engine);
            if (vars.EngineState == Idle && vars.PagePending == 0)
                return true;
        }
        return false;
    }

    void TurnPage()
    {
        gba.HoldKeys(KeyL | KeyRight);
        gba.RunFrames(1);
        gba.HoldKeys(0);
        ASSERT_TRUE(RunUntilIdle());
    }

    int16_t Page() const { return gba.ReadStruct<EngineVars>(sym::Engine).CurrentPage; }

    // The samples of a tune as the build rendered them: the cache must hold them already.
    std::vector<float> Rendered(int number)
    {
        CachedTuneRenderer renderer(library);
        const RenderedTune tune =
            renderer.Render(library.midiFolder() + QStringLiteral("/MIDI00%1.mid").arg(number));
        EXPECT_TRUE(tune.ok);
        EXPECT_EQ(renderer.rendered(), 0) << "the build left the tune in the cache";
        return Floats(tune.samples);
    }

    QTemporaryDir dir;
    Library library{dir.path()};
    Book book;
    QByteArray mImage;
    MgbaHarness gba;
};

TEST_F(HandheldMusic, PagesPlayTheirTunesContinueSwitchFallSilentAndLoopSeamlessly)
{
    ASSERT_NO_FATAL_FAILURE(Boot(Build(true)));
    const std::vector<float> tuneA = Rendered(1);
    const std::vector<float> tuneB = Rendered(2);
    ASSERT_FALSE(tuneA.empty());
    ASSERT_FALSE(tuneB.empty());
    const double rate = gba.AudioSampleRate();

    // Page 0, then page 1 with the same tune, heard as one piece: 2.5 seconds, the page change,
    // 4 seconds more, long enough to pass tune A's end once.
    gba.CaptureAudio(true);
    gba.RunFrames(150);
    ASSERT_NO_FATAL_FAILURE(TurnPage());
    ASSERT_EQ(Page(), 1);
    gba.RunFrames(240);
    const std::vector<float> heard = AtTuneRate(gba.TakeAudio(), rate);

    const Match page0 = FindInTune(heard, 0, 2 * TuneRate, tuneA);
    EXPECT_GE(page0.correlation, 0.9) << "page 0 plays tune A";
    // The whole piece, page change included, is tune A going on from there: no restart.
    EXPECT_GE(Correlation(heard, 0, heard.size(), tuneA, page0.lag), 0.9);
    // A second of page 1 where tune A is at its loudest (not in a quiet release), found on its
    // own: exactly where tune A would be had it gone on.
    const size_t page1Start = size_t(150 + 34) * FrameSamples;
    const size_t page1 = LoudestWindow(tuneA, page0.lag, page1Start, heard.size(), TuneRate);
    const Match onPage1 = FindInTune(heard, page1, TuneRate, tuneA);
    EXPECT_GE(onPage1.correlation, 0.9);
    EXPECT_EQ(onPage1.lag, (page0.lag + page1) % tuneA.size()) << "page 1 goes on with tune A";

    // Round the loop point: the second after it is where tune A's opening follows on with not
    // a sample lost or repeated.
    const size_t loop = tuneA.size() - page0.lag;
    ASSERT_LT(loop + TuneRate, heard.size()) << "tune A is " << tuneA.size() << " samples";
    const Match afterLoop = FindInTune(heard, loop, TuneRate, tuneA);
    EXPECT_GE(afterLoop.correlation, 0.9);
    EXPECT_EQ(afterLoop.lag, 0u);
    EXPECT_GE(Correlation(heard, loop - TuneRate / 2, TuneRate, tuneA, tuneA.size() - TuneRate / 2),
              0.9);

    // Page 2 switches to tune B, from its opening at the page's black step.
    ASSERT_NO_FATAL_FAILURE(TurnPage());
    ASSERT_EQ(Page(), 2);
    gba.TakeAudio();
    gba.RunFrames(120);
    const std::vector<float> page2 = AtTuneRate(gba.TakeAudio(), rate);
    const Match b = FindInTune(page2, 0, TuneRate * 3 / 2, tuneB);
    EXPECT_GE(b.correlation, 0.9) << "page 2 plays tune B";
    // 16 fade-in steps since the black step, give or take a frame and the FIFO's queue.
    EXPECT_NEAR(double(b.lag), 16.0 * FrameSamples, 1.5 * FrameSamples);
    EXPECT_LT(FindInTune(page2, 0, TuneRate * 3 / 2, tuneA).correlation, 0.6);

    // Page 3 is silent: the output stands still.
    ASSERT_NO_FATAL_FAILURE(TurnPage());
    ASSERT_EQ(Page(), 3);
    gba.TakeAudio();
    gba.RunFrames(60);
    const std::vector<int16_t> page3 = gba.TakeAudio();
    ASSERT_FALSE(page3.empty());
    const auto [low, high] = std::minmax_element(page3.begin(), page3.end());
    EXPECT_EQ(*low, *high) << "page 3 is silent";
}

TEST_F(HandheldMusic, WithoutTheOptionTheImageIsAsBeforeAndTheSoundHardwareStaysOff)
{
    const QByteArray plain = Build(false);
    const QByteArray withMusic = Build(true);
    ASSERT_GT(withMusic.size(), plain.size());
    EXPECT_EQ(withMusic.first(plain.size()), plain) << "music only grows the image";
    const qsizetype area = (plain.size() + 3) / 4 * 4;
    EXPECT_EQ(qFromLittleEndian<uint32_t>(withMusic.constData() + area), music::Magic);
    EXPECT_EQ(Build(false), plain) << "the same image as without music before";

    ASSERT_NO_FATAL_FAILURE(Boot(plain));
    gba.CaptureAudio(true);
    for (int page = 1; page < 4; ++page) {
        gba.RunFrames(30);
        ASSERT_NO_FATAL_FAILURE(TurnPage());
        EXPECT_EQ(Page(), page);
    }
    gba.RunFrames(30);
    EXPECT_EQ(gba.Read16(0x04000084) & 0x0080, 0) << "SOUNDCNT_X: sound off";
    EXPECT_EQ(gba.Read16(0x04000082), 0) << "SOUNDCNT_H";
    EXPECT_EQ(gba.Read16(0x04000102), 0) << "TM0CNT_H";
    EXPECT_EQ(gba.Read16(0x04000106), 0) << "TM1CNT_H";
    EXPECT_EQ(gba.Read16(0x040000C6), 0) << "DMA1CNT_H";
    const std::vector<int16_t> heard = gba.TakeAudio();
    ASSERT_FALSE(heard.empty());
    const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
    EXPECT_EQ(*low, *high) << "nothing is heard";
}

} // namespace
} // namespace lw::test
