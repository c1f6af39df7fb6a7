#pragma once

#include <QString>

namespace lw {

// The program's version, as the build gives it ("0.1").
QString ProgramVersion();

} // namespace lw
