/*
 * Reads a named resource compiled into the program from Qt's resource root; empty names and names
 * containing a slash give nothing.
 */
#include "platform/resources.h"

#include <QFile>

namespace lw {

std::optional<QByteArray> LoadResource(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace lw
