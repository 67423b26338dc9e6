#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace tamreen {

// settings.ini; a missing key takes its default.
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
    // How a verdict is shown: "boxes" (two modal messages) or "inline" (a band in the
    // practice window); anything else is "boxes".
    QString VerdictStyle = QStringLiteral("boxes");

    static Settings defaults();
    // settings.ini beside the program.
    static Settings load(const QString &programFolder);
    // The files in order, each over the ones before; missing files are skipped.
    static Settings loadFiles(const QStringList &files);
};

// The largest zoom, at most `zoom`, at which a window of `windowSize` (in pixels at
// Zoom 1) fits `available` (the screen's available area in its device pixels) under
// the environment's own scale `environmentScale`; in steps of 0.05, never below 0.5.
double fittedZoom(double zoom, double environmentScale, const QSize &windowSize, const QSize &available);
// QT_SCALE_FACTOR as the environment sets it (1 when unset or not a number).
double environmentScale();

// Hands the zoom to Qt's own scaling, on top of a scale the environment sets. Qt takes
// it only before the application object exists, so main() calls this first.
void applyZoom(double zoom);

// Where the program's files are. A program whose skill-name files lie beside it (the
// build tree, a copied folder) keeps everything there. An installed one reads the
// skill-name files and default settings from share/tamreen, then the machine's and
// the user's settings, and keeps the user's own files in the user's configuration folder.
struct ProgramPlaces {
    QString userFolder;  // ser.mdb, msand.mdb
    QString skillFolder; // the two skill-name files
    QStringList settingsFiles;
};

// `sharedFolders`: where an installation's data may be (share/tamreen beside bin/
// first); `systemConfigFolders`, `userConfigFolder`: the settings folders of the
// machine and of the user.
ProgramPlaces findProgramPlaces(const QString &programFolder, const QStringList &sharedFolders,
                                const QStringList &systemConfigFolders, const QString &userConfigFolder);
// The same with the standard places of this system.
ProgramPlaces findProgramPlaces(const QString &programFolder);

} // namespace tamreen
