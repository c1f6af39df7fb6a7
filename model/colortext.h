#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace lw {

// The colour a colour text names when it is exactly "R,G,B": three parts, each a number by the
// shared number rule from 0 to 255. Anything else (a word, two or four parts, a channel out of
// range) names no colour, even where the lenient reading of the build still gives one.
std::optional<QColor> ColorFromText(QStringView text);

// "R,G,B" of a colour, the form ColorFromText reads.
QString ColorToText(const QColor &color);

} // namespace lw
