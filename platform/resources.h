#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lw {

// A program resource built into the tool: "MAIN" (the engine image) or "ZIMO" (the glyph
// table). Nothing when there is no resource of that name.
std::optional<QByteArray> LoadResource(const QString &name);

} // namespace lw
