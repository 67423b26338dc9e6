#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace tamreen {

namespace {
// Reads the keys of one INI file over the values already in `s`.
void readInto(Settings &s, QSettings &ini)
{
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
    const int timeout = ini.value(QStringLiteral("RequestTimeoutSeconds")).toInt(&ok);
    if (ok && timeout > 0 && timeout <= 600)
        s.RequestTimeoutSeconds = timeout;
    const double zoom = ini.value(QStringLiteral("Zoom")).toString().trimmed().toDouble(&ok);
    if (ok && zoom >= 0.5 && zoom <= 3.0)
        s.Zoom = zoom;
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
    Settings s = defaults();
    QSettings ini(QDir(programFolder).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    readInto(s, ini);
    if (s.ServerBase.trimmed().isEmpty())
        s.ServerBase = defaults().ServerBase;
    if (!s.ServerBase.endsWith(QLatin1Char('/')))
        s.ServerBase += QLatin1Char('/');
    return s;
}

void applyZoom(double zoom)
{
    if (zoom == 1.0)
        return;
    bool ok = false;
    double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || scale <= 0)
        scale = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale * zoom));
}

} // namespace tamreen
