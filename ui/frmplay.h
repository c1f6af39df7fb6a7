#pragma once

#include "emu/enginesession.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace lw {

class PlayScreen;
class PlaySound;

// A cartridge image played in the embedded emulator at 60 frames a second, paced to real time.
// Arrows = direction pad, X = A, Z = B, Enter = Start, A = L, S = R; Tab held runs fast.
// Booting can run unseen at full speed until the first page (or a chosen page) is up.
class frmPlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FramesPerSecond = 60;

    explicit frmPlay(QWidget *owner = nullptr);
    ~frmPlay() override;

    // Plays the image from power-on. With `startPage` >= 0 (or the boot skip chosen) the boot
    // runs unseen and the window shows the book from that page (page 0) on. False when the
    // emulator refuses the image.
    bool Start(const QByteArray &image, int startPage = -1);

    void setPaused(bool paused);
    bool paused() const { return mPaused; }
    void Reset();
    // Writes the screen as it is shown (1x) to a PNG file.
    bool SaveScreenshot(const QString &path) const;
    void setZoom(int zoom);
    int zoom() const;
    // Whether the boot pictures are run unseen; kept for the next Start.
    void setSkipBoot(bool skip);
    bool skipBoot() const;

    // Keys held now (KEYINPUT bits, 1 = held), from the keyboard or set here.
    uint16_t heldKeys() const { return mKeys; }
    void setHeldKeys(uint16_t keys);

    // Runs `frames` frames at once, as the timer would (tests, benchmarks).
    void RunFrames(int frames);
    // Frames shown since Start; 0 while the boot still runs unseen.
    uint64_t framesShown() const { return mFramesShown; }
    // The last frame shown, 240 x 160.
    const QImage &frame() const { return mFrame; }
    bool booting() const { return mStage != Stage::Playing; }
    emu::EngineSession &session() { return mSession; }

signals:
    // A frame reached the screen.
    void frameShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Stage { Booting, GoingToPage, Playing };

    void Tick();
    void BootStep();
    void ShowFrame();
    void Restart();
    bool HandleKey(QKeyEvent *event, bool pressed);
    void ChooseScreenshotFile();

    emu::EngineSession mSession;
    QByteArray mImage;
    int mStartPage = -1;
    Stage mStage = Stage::Playing;
    QTimer mTimer;
    QElapsedTimer mClock;
    uint64_t mFramesRun = 0;     // frames paced since the clock started
    uint64_t mFramesShown = 0;
    bool mPaused = false;
    bool mFastForward = false;
    uint16_t mKeys = 0;
    QImage mFrame;
    std::unique_ptr<PlaySound> mSound;

    PlayScreen *mScreen;
    QPushButton *mPause;
    QPushButton *mReset;
    QPushButton *mShot;
    QComboBox *mZoom;
    QCheckBox *mSkipBoot;
    QLabel *mStatus;
};

} // namespace lw
