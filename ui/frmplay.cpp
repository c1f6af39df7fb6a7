/*
 * Plays a cartridge image in the emulator session and shows its frames in a zoomable screen
 * widget. A 4 ms precise timer drives Tick. While the stage is not Playing, BootStep runs frames
 * unseen, with no keys held, until the book settles on page 0 and, when asked, on the start page.
 * After that, frames are paced to real time from mClock and mFramesRun, or run as fast as a tick's
 * time budget allows while Tab is held. Reset does nothing until Start has stored an image; both
 * end in Restart, which clears the counters and chooses the stage.
 */
#include "ui/frmplay.h"

#include "ui/playsound.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace lw {

namespace {

// Far shorter than a 60 Hz frame, so Tick counts the frames due from the clock instead of one
// frame per tick.
constexpr int TimerMilliseconds = 4;
// Frames a tick may catch up on; further behind, the pace starts afresh instead of racing.
constexpr uint64_t MaxCatchUpFrames = 4;
// The share of a tick that unseen or fast-forwarded frames may take, so the window still
// answers.
constexpr qint64 BusyTickNanoseconds = 14'000'000;

// The choice outlives one window: the author who skips the boot once wants it skipped again.
bool SkipBootChoice = false;

} // namespace

// The emulator's screen at an integer zoom.
class PlayScreen : public QWidget
{
public:
    // The screen paints frmPlay's mFrame through a reference, so each frame that ShowFrame stores
    // appears at the next repaint without being handed over.
    explicit PlayScreen(const QImage &frame, QWidget *parent)
        : QWidget(parent)
        , mFrame(frame)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setZoom(2);
    }

    void setZoom(int zoom)
    {
        // Out-of-range zooms are pulled to 1–4; a zoom of 7 becomes 4, and the widget's fixed size
        // is the emulator screen times 4.
        mZoom = std::clamp(zoom, 1, 4);
        setFixedSize(emu::ScreenWidth * mZoom, emu::ScreenHeight * mZoom);
        update();
    }
    int zoom() const { return mZoom; }
    void setMessage(const QString &message)
    {
        mMessage = message;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A message hides the frame; Restart sets "Starting…" for an unseen boot, and ShowFrame
        // clears it.
        if (mFrame.isNull() || !mMessage.isEmpty()) {
            painter.fillRect(rect(), Qt::black);
            painter.setPen(Qt::white);
            painter.drawText(rect(), Qt::AlignCenter, mMessage);
            return;
        }
        // Drawing into the whole rect scales the frame up to the zoomed size.
        painter.drawImage(rect(), mFrame);
    }

private:
    const QImage &mFrame;
    int mZoom = 2;
    QString mMessage;
};

// mSound is built from mSession.handheld(); this works because mSession is declared before mSound
// and so is constructed first.
frmPlay::frmPlay(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , mSound(std::make_unique<PlaySound>(mSession.handheld()))
    , mScreen(new PlayScreen(mFrame, this))
    , mPause(new QPushButton(QStringLiteral("Pause"), this))
    , mReset(new QPushButton(QStringLiteral("Reset"), this))
    , mShot(new QPushButton(QStringLiteral("Screenshot"), this))
    , mZoom(new QComboBox(this))
    , mSkipBoot(new QCheckBox(QStringLiteral("Skip boot pictures"), this))
    , mStatus(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Play"));
    setObjectName(QStringLiteral("frmPlay"));
    // The window is deleted once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    for (int zoom = 1; zoom <= 4; ++zoom)
        mZoom->addItem(QStringLiteral("%1×").arg(zoom), zoom);
    // Index 1 is "2×", matching the zoom of 2 that the screen starts with.
    mZoom->setCurrentIndex(1);
    mSkipBoot->setChecked(SkipBootChoice);
    // The keys belong to the handheld: no control takes the focus from the window.
    for (QWidget *control : {static_cast<QWidget *>(mPause), static_cast<QWidget *>(mReset),
                             static_cast<QWidget *>(mShot), static_cast<QWidget *>(mZoom),
                             static_cast<QWidget *>(mSkipBoot)})
        control->setFocusPolicy(Qt::NoFocus);

    auto *bar = new QHBoxLayout;
    for (QWidget *control : {static_cast<QWidget *>(mPause), static_cast<QWidget *>(mReset),
                             static_cast<QWidget *>(mShot), static_cast<QWidget *>(mZoom),
                             static_cast<QWidget *>(mSkipBoot)})
        bar->addWidget(control);
    bar->addStretch(1);
    auto *keys = new QLabel(QStringLiteral("Arrows: direction pad   X: A   Z: B   Enter: Start   "
                                           "A: L   S: R   Tab (held): fast forward"),
                            this);
    keys->setObjectName(QStringLiteral("keyLegend"));
    auto *layout = new QVBoxLayout(this);
    // The window follows the screen's fixed size, so changing the zoom resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(bar);
    layout->addWidget(mScreen);
    layout->addWidget(keys);
    layout->addWidget(mStatus);

    connect(mPause, &QPushButton::clicked, this, [this] { setPaused(!mPaused); });
    connect(mReset, &QPushButton::clicked, this, &frmPlay::Reset);
    connect(mShot, &QPushButton::clicked, this, &frmPlay::ChooseScreenshotFile);
    connect(mZoom, &QComboBox::currentIndexChanged, this,
            [this] { mScreen->setZoom(mZoom->currentData().toInt()); });
    // The choice goes to the file-level variable, so the next window opens with it.
    connect(mSkipBoot, &QCheckBox::toggled, this, [](bool skip) { SkipBootChoice = skip; });

    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(TimerMilliseconds);
    connect(&mTimer, &QTimer::timeout, this, &frmPlay::Tick);
}

frmPlay::~frmPlay() = default;

bool frmPlay::Start(const QByteArray &image, int startPage)
{
    mImage = image;
    mStartPage = startPage;
    mPaused = false;
    mPause->setText(QStringLiteral("Pause"));
    // The session reads the bytes kept in mImage; an empty mImage later tells Reset that nothing
    // was loaded.
    const bool loaded = mSession.Load(std::span(
        reinterpret_cast<const uint8_t *>(mImage.constData()), size_t(mImage.size())));
    // When the image is refused, the timer stops and the sound never starts.
    if (!loaded) {
        mTimer.stop();
        mScreen->setMessage(QStringLiteral("The emulator refused the cartridge image"));
        return false;
    }
    mSound->Start();
    Restart();
    return true;
}

void frmPlay::Reset()
{
    if (mImage.isEmpty())
        return;
    mSession.Reset();
    Restart();
}

void frmPlay::Restart()
{
    mFramesShown = 0;
    mFramesRun = 0;
    mFrame = QImage();
    // For example, startPage 0 boots unseen, waits for page 0, then plays at once because no page
    // change is needed; -1 without the boot skip shows the boot from its first frame.
    const bool unseen = mStartPage >= 0 || skipBoot();
    mStage = unseen ? Stage::Booting : Stage::Playing;
    mScreen->setMessage(unseen ? QStringLiteral("Starting…") : QString());
    mStatus->clear();
    mClock.restart();
    mTimer.start();
    // Setting mFramesRun to 1 stops the first ticks from running frame 1 again before 1/60 s has
    // passed.
    if (!unseen && !mPaused) {
        // The first frame at once, not a tick later.
        RunFrames(1);
        mFramesRun = 1;
    }
}

void frmPlay::setPaused(bool paused)
{
    mPaused = paused;
    mSound->setPaused(paused);
    mPause->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // Restarting the clock on resume means the time spent paused is never caught up.
    if (!paused) {
        mClock.restart();
        mFramesRun = 0;
    }
}

void frmPlay::setZoom(int zoom)
{
    // Zoom 3 selects index 2; the index change signal then resizes the screen.
    mZoom->setCurrentIndex(std::clamp(zoom, 1, 4) - 1);
}

int frmPlay::zoom() const
{
    return mScreen->zoom();
}

void frmPlay::setSkipBoot(bool skip)
{
    mSkipBoot->setChecked(skip);
    SkipBootChoice = skip;
}

bool frmPlay::skipBoot() const
{
    return mSkipBoot->isChecked();
}

void frmPlay::setHeldKeys(uint16_t keys)
{
    mKeys = keys;
}

bool frmPlay::SaveScreenshot(const QString &path) const
{
    // Before the first frame is shown, mFrame is null and nothing is written.
    return !mFrame.isNull() && mFrame.save(path, "PNG");
}

void frmPlay::ChooseScreenshotFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                  .filePath(QStringLiteral("handheld-%1.png")
                                                .arg(QDateTime::currentDateTime().toString(
                                                    QStringLiteral("yyyyMMdd-hhmmss"))));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Screenshot"),
                                                      suggested, QStringLiteral("PNG (*.png)"));
    // A cancelled dialog gives an empty path and writes nothing; only a failed write reports.
    if (!path.isEmpty() && !SaveScreenshot(path))
        mStatus->setText(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path)));
}

void frmPlay::RunFrames(int frames)
{
    if (frames <= 0)
        return;
    // The keys are held before the batch, so every frame in it sees them.
    mSession.handheld().HoldKeys(mKeys);
    mSession.RunFrames(frames);
    ShowFrame();
}

void frmPlay::ShowFrame()
{
    // The buffer is only wrapped in place; converting it gives mFrame its own pixels, which the
    // next frame does not overwrite.
    mFrame = QImage(reinterpret_cast<const uchar *>(mSession.handheld().VideoBuffer()),
                    emu::ScreenWidth, emu::ScreenHeight, emu::ScreenWidth * 4,
                    QImage::Format_RGBX8888)
                 .convertToFormat(QImage::Format_RGB32);
    ++mFramesShown;
    mScreen->setMessage(QString());
    emit frameShown();
}

void frmPlay::BootStep()
{
    QElapsedTimer busy;
    busy.start();
    // No key is held during the unseen boot.
    mSession.handheld().HoldKeys(0);
    int frames = 0;
    // Each tick spends at most 14 ms here so the window still answers; the boot goes on at the
    // next tick.
    while (mStage != Stage::Playing && busy.nsecsElapsed() < BusyTickNanoseconds) {
        mSession.RunFrames(1);
        ++frames;
        const bool settled = mSession.Settled();
        const int page = mSession.Vars().CurrentPage;
        // Once settled on page 0, the boot goes to the start page if one above 0 is asked for and
        // the session accepts the change; otherwise, with page 0 or the boot skip alone, it plays.
        if (mStage == Stage::Booting && settled && page == 0) {
            if (mStartPage > 0 && mSession.BeginChangeTo(mStartPage))
                mStage = Stage::GoingToPage;
            else
                mStage = Stage::Playing;
        } else if (mStage == Stage::GoingToPage && settled && page == mStartPage) {
            mStage = Stage::Playing;
        } else if (mSession.handheld().FrameCount()
                   > uint32_t(emu::EngineSession::MaxBootFrames
                              + 2 * emu::EngineSession::PageChangeFrames)) {
            // The book never reached its page: show what the handheld shows.
            mStatus->setText(QStringLiteral("The first page never settled"));
            mStage = Stage::Playing;
        }
    }
    // Pacing restarts when play begins, so the boot's time is not caught up afterwards.
    if (mStage == Stage::Playing) {
        ShowFrame();
        mClock.restart();
        mFramesRun = 0;
    }
}

void frmPlay::Tick()
{
    if (mPaused)
        return;
    if (mStage != Stage::Playing) {
        BootStep();
        mSound->Pump(false);
        return;
    }
    // Only the last of the frames run within the 14 ms is shown; pacing restarts afterwards, so
    // normal speed resumes without a burst.
    if (mFastForward) {
        QElapsedTimer busy;
        busy.start();
        mSession.handheld().HoldKeys(mKeys);
        while (busy.nsecsElapsed() < BusyTickNanoseconds)
            mSession.RunFrames(1);
        ShowFrame();
        mSound->Pump(false);
        mClock.restart();
        mFramesRun = 0;
        return;
    }
    // For example, 50 ms after the clock starts, 50,000,000 × 60 / 1,000,000,000 gives 3 frames
    // due; with 1 already run, 2 run now.
    const uint64_t due = uint64_t(mClock.nsecsElapsed()) * FramesPerSecond / 1'000'000'000;
    if (due <= mFramesRun)
        return;
    uint64_t frames = due - mFramesRun;
    // When further behind than 4 frames, one frame runs and the count jumps: with 10 run and 20
    // due, mFramesRun becomes 19 and then 20.
    if (frames > MaxCatchUpFrames) {
        frames = 1;
        mFramesRun = due - 1;
    }
    RunFrames(int(frames));
    mFramesRun += frames;
    mSound->Pump();
}

bool frmPlay::HandleKey(QKeyEvent *event, bool pressed)
{
    uint16_t key = 0;
    switch (event->key()) {
    case Qt::Key_Left: key = emu::KeyLeft; break;
    case Qt::Key_Right: key = emu::KeyRight; break;
    case Qt::Key_Up: key = emu::KeyUp; break;
    case Qt::Key_Down: key = emu::KeyDown; break;
    case Qt::Key_X: key = emu::KeyA; break;
    case Qt::Key_Z: key = emu::KeyB; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = emu::KeyStart; break;
    case Qt::Key_A: key = emu::KeyL; break;
    case Qt::Key_S: key = emu::KeyR; break;
    case Qt::Key_Tab:
        // Auto-repeat is ignored, so fast forward follows the physical press and release.
        if (!event->isAutoRepeat())
            mFastForward = pressed;
        // Tab is always consumed, pressed or released.
        return true;
    default:
        return false;
    }
    if (!event->isAutoRepeat())
        mKeys = pressed ? uint16_t(mKeys | key) : uint16_t(mKeys & ~key);
    return true;
}

void frmPlay::keyPressEvent(QKeyEvent *event)
{
    if (!HandleKey(event, true))
        QWidget::keyPressEvent(event);
}

void frmPlay::keyReleaseEvent(QKeyEvent *event)
{
    if (!HandleKey(event, false))
        QWidget::keyReleaseEvent(event);
}

bool frmPlay::focusNextPrevChild(bool)
{
    // Returning false keeps Tab from moving the focus, so it reaches keyPressEvent.
    return false; // Tab is fast forward
}

void frmPlay::changeEvent(QEvent *event)
{
    // Keys let go while the window was not active would stay held.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        mKeys = 0;
        mFastForward = false;
    }
    QWidget::changeEvent(event);
}

void frmPlay::closeEvent(QCloseEvent *event)
{
    // The timer and sound stop before the window closes, so no tick runs during its deletion.
    mTimer.stop();
    mSound->Stop();
    event->accept();
}

} // namespace lw
