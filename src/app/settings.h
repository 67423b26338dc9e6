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

    static Settings defaults();
    static Settings load(const QString &programFolder);
};

} // namespace tamreen
