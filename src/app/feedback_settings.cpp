/*
 * Tries the built-in defaults first and then the given files in order, so the last file holding a
 * valid value decides the result.
 */
#include "app/feedback_settings.h"

#include "practice/solution_gate.h"

#include <QFileInfo>
#include <QSettings>

namespace tamreen {

int readShowAnswerAfter(const QStringList &files)
{
    int value = SolutionGate::kDefaultShowAnswerAfter;
    QStringList all{QStringLiteral(":/app/settings.defaults.ini")};
    all << files;
    for (const QString &file : all) {
        if (!QFileInfo(file).isFile())
            continue;
        QSettings ini(file, QSettings::IniFormat);
        bool ok = false;
        // A missing key gives an empty string, which toInt rejects, so the earlier value stays.
        const int read = ini.value(QStringLiteral("ShowAnswerAfter")).toString().trimmed().toInt(&ok);
        if (ok && read >= 0 && read <= 100)
            value = read;
    }
    return value;
}

} // namespace tamreen
