/*
 * Gives the version text that the build defines as LEAFWORK_VERSION.
 */
#include "platform/version.h"

namespace lw {

QString ProgramVersion()
{
    return QStringLiteral(LEAFWORK_VERSION);
}

} // namespace lw
