/*
 * Layers INI files over compiled-in defaults to build one Settings value, decides which folders
 * and settings files a run uses, and turns a zoom into Qt's scale factor. The ordered
 * settingsFiles list from findProgramPlaces has the form loadFiles reads, where a later file
 * overrides an earlier one key by key. The zoom helpers share the QT_SCALE_FACTOR variable:
 * environmentScale reads it and applyZoom overwrites it, so a scale meant for fittedZoom has to be
 * read before applyZoom runs.
 */
#include "app/settings.h"

#include "files/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace tamreen {

namespace {
// Reads the keys of one INI file over the values already in `s`.
void readInto(Settings &s, QSettings &ini)
{
    // Only a missing key keeps the earlier value; a key present with nothing after it overwrites
    // with empty text.
    auto text = [&](const char *key, QString &value) {
        const QVariant v = ini.value(QString::fromLatin1(key));
        if (v.isValid())
            value = v.toString();
    };
    text("ServerBase", s.ServerBase);
    text("TitleText", s.TitleText);
    text("ForumLinkText", s.ForumLinkText);
    text("ContactName", s.ContactName);
    text("ContactPhone", s.ContactPhone);
    text("ContactEmail", s.ContactEmail);
    text("ServerEncoding", s.ServerEncoding);
    bool ok = false;
    // A missing, non-numeric or out-of-range value, such as 0 or 601, keeps what the previous file
    // set, not necessarily the default.
    const int timeout = ini.value(QStringLiteral("RequestTimeoutSeconds")).toInt(&ok);
    if (ok && timeout > 0 && timeout <= 600)
        s.RequestTimeoutSeconds = timeout;
    const double zoom = ini.value(QStringLiteral("Zoom")).toString().trimmed().toDouble(&ok);
    if (ok && zoom >= 0.5 && zoom <= 3.0)
        s.Zoom = zoom;
    const QString style = ini.value(QStringLiteral("VerdictStyle")).toString().trimmed().toLower();
    if (style == QLatin1String("boxes") || style == QLatin1String("inline"))
        s.VerdictStyle = style;
}
} // namespace

Settings Settings::defaults()
{
    // The same file the build puts beside the program, compiled in.
    Settings s;
    QSettings ini(QStringLiteral(":/app/settings.defaults.ini"), QSettings::IniFormat);
    readInto(s, ini);
    return s;
}

Settings Settings::load(const QString &programFolder)
{
    return loadFiles({QDir(programFolder).filePath(QStringLiteral("settings.ini"))});
}

Settings Settings::loadFiles(const QStringList &files)
{
    Settings s = defaults();
    for (const QString &file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        QSettings ini(file, QSettings::IniFormat);
        readInto(s, ini);
    }
    // A file may blank the address, so the compiled-in one is fetched again here, after all layers
    // are read.
    if (s.ServerBase.trimmed().isEmpty())
        s.ServerBase = defaults().ServerBase;
    if (!s.ServerBase.endsWith(QLatin1Char('/')))
        s.ServerBase += QLatin1Char('/');
    return s;
}

double environmentScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

double fittedZoom(double zoom, double environmentScale, const QSize &windowSize, const QSize &available)
{
    if (windowSize.isEmpty() || available.isEmpty() || environmentScale <= 0)
        return zoom;
    // The tighter dimension decides. A 1000x800 window on 1280x700 gives min(1.28, 0.875) = 0.875;
    // floor(17.5) / 20 then yields 0.85. The 1e-9 keeps a room lying exactly on a step from
    // dropping one lower through floating-point error.
    const double room = std::min(double(available.width()) / windowSize.width(),
                                 double(available.height()) / windowSize.height()) / environmentScale;
    if (zoom <= room)
        return zoom;
    // Down to the step below, so rounding in Qt's scaling cannot push it over again.
    return std::max(0.5, std::floor(room * 20 + 1e-9) / 20);
}

void applyZoom(double zoom)
{
    if (zoom == 1.0)
        return;
    // The product replaces the variable that environmentScale reads, so a second call would
    // compound: 2 with zoom 1.25 becomes 2.5, then 3.125.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(environmentScale() * zoom));
}

ProgramPlaces findProgramPlaces(const QString &programFolder, const QStringList &sharedFolders,
                                const QStringList &systemConfigFolders, const QString &userConfigFolder)
{
    const QString skillFile = QString::fromUtf8(kFirstHalfSkillFileName);
    const QString settingsFile = QStringLiteral("settings.ini");
    ProgramPlaces places;
    // The first-half skill file alone marks a folder as holding the data; the first shared folder
    // with it wins.
    if (!QFileInfo(QDir(programFolder).filePath(skillFile)).isFile()) {
        for (const QString &shared : sharedFolders) {
            if (QFileInfo(QDir(shared).filePath(skillFile)).isFile()) {
                places.skillFolder = QDir::cleanPath(shared);
                break;
            }
        }
    }
    if (places.skillFolder.isEmpty()) {
        // Beside the program, as in the build tree; with no installation found either,
        // the missing files are made there and the lists stay empty.
        places.userFolder = places.skillFolder = programFolder;
        places.settingsFiles << QDir(programFolder).filePath(settingsFile);
        return places;
    }
    places.userFolder = userConfigFolder;
    places.settingsFiles << QDir(places.skillFolder).filePath(settingsFile);
    // The most important of the machine's folders comes first in the list, so it is read last.
    for (auto it = systemConfigFolders.crbegin(); it != systemConfigFolders.crend(); ++it)
        places.settingsFiles << QDir(*it).filePath(QStringLiteral("tamreen/") + settingsFile);
    // Read after the machine's files, so the user's keys override them.
    places.settingsFiles << QDir(userConfigFolder).filePath(settingsFile);
    // A settings.ini put beside an installed program still wins.
    places.settingsFiles << QDir(programFolder).filePath(settingsFile);
    return places;
}

ProgramPlaces findProgramPlaces(const QString &programFolder)
{
    QStringList shared{QDir(programFolder).filePath(QStringLiteral("../share/tamreen"))};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        shared << QDir(data).filePath(QStringLiteral("tamreen"));
    QStringList config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The user's folder is also among the standard locations; left in, it would be treated as a
    // machine folder too.
    config.removeAll(user);
    ProgramPlaces places =
        findProgramPlaces(programFolder, shared, config, QDir(user).filePath(QStringLiteral("tamreen")));
    // Only a newly created folder is restricted to its owner; an existing one keeps its
    // permissions, and the program's own folder is never touched.
    if (places.userFolder != programFolder && !QFileInfo::exists(places.userFolder)) {
        QDir().mkpath(places.userFolder);
        QFile::setPermissions(places.userFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return places;
}

} // namespace tamreen
