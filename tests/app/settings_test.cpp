/*
 * Writes small settings.ini files and checks the zoom that Settings::load returns for each, then
 * checks what applyZoom does to QT_SCALE_FACTOR. That variable belongs to the whole process, so
 * the second test clears it before it starts and again at its end.
 */
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {
Settings loadWith(const QByteArray &lines)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("settings.ini")));
    file.open(QIODevice::WriteOnly);
    file.write("[General]\n" + lines);
    // Closed before the load, so that the buffered bytes are in the file when it is read.
    file.close();
    return Settings::load(folder.path());
}
} // namespace

TEST(Settings, ZoomIsReadWithinItsRangeAndOtherwiseOne)
{
    const std::pair<QByteArray, double> cases[] = {
        {"Zoom=1.5\n", 1.5}, {"Zoom=1.25\n", 1.25}, {"Zoom= 2 \n", 2.0}, {"Zoom=0.5\n", 0.5},
        {"", 1.0},           {"Zoom=\n", 1.0},      {"Zoom=big\n", 1.0}, {"Zoom=0\n", 1.0},
        {"Zoom=-1.5\n", 1.0}, {"Zoom=10\n", 1.0},   {"Zoom=1,5\n", 1.0}, {"Zoom=nan\n", 1.0},
    };
    for (const auto &[lines, zoom] : cases)
        EXPECT_DOUBLE_EQ(loadWith(lines).Zoom, zoom) << lines.toStdString();
}

TEST(Settings, ZoomMultipliesTheScaleTheEnvironmentSets)
{
    qunsetenv("QT_SCALE_FACTOR");
    applyZoom(1.0);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    applyZoom(1.5);
    EXPECT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    // A scale that is already set is multiplied, not replaced: 2 times 1.25 is 2.5.
    qputenv("QT_SCALE_FACTOR", "2");
    applyZoom(1.25);
    EXPECT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("2.5"));
    qunsetenv("QT_SCALE_FACTOR");
}
