#pragma once
// The glyph table that the build generated, for tests that need real glyphs.
// The test target defines LEAFWORK_ZIMO_PATH and depends on the zimo target.

#include <QByteArray>
#include <QFile>

namespace lw::test {

inline QByteArray LoadZimo()
{
    QFile file(QStringLiteral(LEAFWORK_ZIMO_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace lw::test
