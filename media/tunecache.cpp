#include "media/tunecache.h"

#include "media/soundfont.h"
#include "model/library.h"
#include "platform/files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace lw {

namespace {

// A cache file: this tag, the sample count (32-bit), the samples' SHA-256, the samples. A file
// that does not add up is rendered again.
constexpr char Tag[8] = {'L', 'W', 'T', 'U', 'N', 'E', '1', '\0'};
constexpr qsizetype HashBytes = 32;
constexpr qsizetype HeaderBytes = sizeof(Tag) + 4 + HashBytes;
// No MIDI file worth playing is this large; a bigger one is taken as unplayable.
constexpr qint64 MaxMidiBytes = 16 * 1024 * 1024;

QByteArray Sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray CacheFile(const QByteArray &samples)
{
    QByteArray file(Tag, sizeof(Tag));
    char count[4];
    qToLittleEndian(uint32_t(samples.size()), count);
    file.append(count, 4);
    file.append(Sha256(samples));
    file.append(samples);
    return file;
}

bool ReadCacheFile(const QString &path, QByteArray *samples)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < HeaderBytes || !bytes.startsWith(QByteArrayView(Tag, sizeof(Tag))))
        return false;
    const uint32_t count = qFromLittleEndian<uint32_t>(bytes.constData() + sizeof(Tag));
    if (qint64(count) != bytes.size() - HeaderBytes)
        return false;
    *samples = bytes.sliced(HeaderBytes);
    return Sha256(*samples) == bytes.sliced(sizeof(Tag) + 4, HashBytes);
}

// The MIDI file's bytes; false for a file that is missing, unreadable or too large to be one.
// Never creates the file.
bool ReadMidi(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxMidiBytes || !file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

CachedTuneRenderer::CachedTuneRenderer(const Library &library, TuneRenderSettings settings)
    : CachedTuneRenderer(library, settings, FindSoundFont())
{
}

CachedTuneRenderer::CachedTuneRenderer(const Library &library, TuneRenderSettings settings,
                                       const QString &soundFont)
    : mFolder(Folder(library))
    , mSettings(settings)
    , mSoundFont(soundFont)
{
    // The SoundFont is known by where it is, its size and its time: hashing 140 MB would cost
    // more than most renders.
    const QFileInfo info(soundFont);
    mSoundFontKey = (info.absoluteFilePath() + QLatin1Char(';') + QString::number(info.size())
                     + QLatin1Char(';')
                     + QString::number(info.lastModified().toMSecsSinceEpoch()))
                        .toUtf8();
}

CachedTuneRenderer::~CachedTuneRenderer() = default;

QString CachedTuneRenderer::Folder(const Library &library)
{
    return QDir(library.rootFolder()).filePath(QStringLiteral(".tunes"));
}

RenderedTune CachedTuneRenderer::Render(const QString &midiPath)
{
    RenderedTune tune;
    if (mSoundFont.isEmpty() || !QFileInfo(mSoundFont).isFile()) {
        tune.reason = QStringLiteral("no General MIDI SoundFont is installed to render the tunes "
                                     "with (fluid-soundfont-gm)");
        return tune;
    }
    QByteArray midi;
    if (!ReadMidi(midiPath, &midi)) {
        tune.ok = true; // silent, as in the preview
        return tune;
    }

    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(mSettings.Key());
    key.addData(QByteArrayView("\n"));
    key.addData(mSoundFontKey);
    key.addData(QByteArrayView("\n"));
    key.addData(midi);
    const QString cachePath =
        QDir(mFolder).filePath(QString::fromLatin1(key.result().toHex()) + QStringLiteral(".pcm"));
    if (ReadCacheFile(cachePath, &tune.samples)) {
        tune.ok = true;
        return tune;
    }

    if (!mSynth)
        mSynth = std::make_unique<TuneSynth>(mSoundFont);
    if (!mSynth->ok()) {
        tune.reason = QStringLiteral("the SoundFont %1 cannot be loaded").arg(mSoundFont);
        return tune;
    }
    tune.samples = mSynth->Render(midi, mSettings);
    tune.ok = true;
    ++mRendered;
    // The cache only saves time: a build goes on when it cannot be written.
    if (mWritesCache && QDir().mkpath(mFolder))
        (void)WriteFileAtomically(cachePath, CacheFile(tune.samples));
    return tune;
}

} // namespace lw
