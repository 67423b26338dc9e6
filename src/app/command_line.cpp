/*
 * Splits the value at its colon and makes the position 0-based: "2:3" gives the second half with
 * index 2, while "1:0", "3:1" and "1:2:3" give nullopt.
 */
#include "app/command_line.h"

#include <QStringList>

namespace tamreen {

std::optional<OpenSwitch> parseOpenSwitch(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() != 2 || (parts[0] != QLatin1String("1") && parts[0] != QLatin1String("2")))
        return std::nullopt;
    bool ok = false;
    const int position = parts[1].toInt(&ok);
    if (!ok || position < 1)
        return std::nullopt;
    return OpenSwitch{parts[0] == QLatin1String("1"), position - 1};
}

} // namespace tamreen
