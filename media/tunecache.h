#pragma once
// The renderer a build with "Music on the handheld" uses: each tune rendered once and kept in the
// library's hidden folder .tunes, under a key made of the MIDI file's bytes, the SoundFont and the
// render settings, so that a rebuild with unchanged tunes renders nothing.

#include "media/tunerender.h"
#include "rom/musicdata.h"

#include <QString>

#include <memory>

namespace lw {

class Library;

class CachedTuneRenderer : public TuneRenderer
{
public:
    explicit CachedTuneRenderer(const Library &library, TuneRenderSettings settings = {});
    // For tests: another SoundFont than the installed one (an empty text: none at all).
    CachedTuneRenderer(const Library &library, TuneRenderSettings settings,
                       const QString &soundFont);
    ~CachedTuneRenderer() override;

    // A missing, unreadable or unplayable file gives a silent tune; only a missing SoundFont
    // fails. The SoundFont is loaded on the first tune that is not in the cache.
    RenderedTune Render(const QString &midiPath) override;

    // Off: tunes found in the cache are used, but new ones are rendered in memory only and the
    // library is left untouched (the editor's Play writes nothing).
    void setWritesCache(bool writes) { mWritesCache = writes; }

    // How many tunes were rendered rather than taken from the cache.
    int rendered() const { return mRendered; }

    // The cache folder of a library.
    static QString Folder(const Library &library);

private:
    QString mFolder;
    TuneRenderSettings mSettings;
    QString mSoundFont;
    QByteArray mSoundFontKey;
    std::unique_ptr<TuneSynth> mSynth;
    int mRendered = 0;
    bool mWritesCache = true;
};

} // namespace lw
