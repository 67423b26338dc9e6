#pragma once

#include <QString>

namespace tamreen {

// settings.ini beside the program; a missing key takes its default.
struct Settings {
    QString ServerBase;
    QString TitleText;
    QString ForumLinkText;
    QString ContactName;
    QString ContactPhone;
    QString ContactEmail;
    QString ServerEncoding;
    int RequestTimeoutSeconds = 15;
    // Scales every window, font and picture alike (1.25 or 1.5 for a projector or a
    // young reader); values outside 0.5 to 3 are ignored.
    double Zoom = 1.0;

    static Settings defaults();
    static Settings load(const QString &programFolder);
};

// Hands the zoom to Qt's own scaling, on top of a scale the environment sets. Qt takes
// it only before the application object exists, so main() calls this first.
void applyZoom(double zoom);


} // namespace tamreen
