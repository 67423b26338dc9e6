/*
 * Feeds small settings.ini files to the loader and checks the values that come out, with the
 * fallback for missing or bad ones. The other tests call the zoom functions directly: one reads
 * the result back from the process environment, the other compares returned numbers.
 */
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {
// Adds the section header itself, so a case gives only its key lines and an empty case is a file
// with no keys. The folder is deleted on return, after the load.
Settings loadWith(const QByteArray &lines)
{
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("settings.ini")));
    file.open(QIODevice::WriteOnly);
    file.write("[General]\n" + lines);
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
    // The variable belongs to the whole process, so the test starts and ends with it unset.
    qunsetenv("QT_SCALE_FACTOR");
    applyZoom(1.0);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    applyZoom(1.5);
    EXPECT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    qputenv("QT_SCALE_FACTOR", "2");
    // An existing scale is multiplied, not replaced: 2 x 1.25 gives 2.5.
    applyZoom(1.25);
    EXPECT_EQ(qEnvironmentVariable("QT_SCALE_FACTOR"), QStringLiteral("2.5"));
    qunsetenv("QT_SCALE_FACTOR");
}

TEST(Settings, VerdictStyleIsBoxesUnlessInlineIsAsked)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {"", "boxes"}, {"VerdictStyle=inline\n", "inline"}, {"VerdictStyle= Inline \n", "inline"},
        {"VerdictStyle=boxes\n", "boxes"}, {"VerdictStyle=band\n", "boxes"}, {"VerdictStyle=\n", "boxes"},
    };
    for (const auto &[lines, style] : cases)
        EXPECT_EQ(loadWith(lines).VerdictStyle, QString::fromLatin1(style)) << lines.toStdString();
    EXPECT_EQ(Settings::defaults().VerdictStyle, QStringLiteral("boxes"));
}

TEST(Settings, AZoomTooLargeForTheScreenIsLoweredToTheLargestThatFits)
{
    const QSize window(919, 750); // the second-half practice window at Zoom 1
    const struct {
        double zoom, scale;
        QSize screen;
        double fitted;
    } cases[] = {
        {1.25, 1, {1024, 768}, 1.0},  {1.5, 1, {1024, 768}, 1.0},   {1.0, 2, {1366, 768}, 0.5},
        {1.25, 1, {1920, 1080}, 1.25}, {1.5, 1, {1920, 1200}, 1.5}, {1.0, 1, {1024, 768}, 1.0},
        {1.0, 1, {1024, 740}, 0.95},  {1.0, 2, {1600, 1200}, 0.8},  {3.0, 1, {320, 240}, 0.5},
        {1.5, 1, {1280, 1024}, 1.35},
    };
    // The expected values go down in steps of 0.05: on 1280x1024 the height allows 1024 / 750 =
    // 1.365, so 1.5 becomes 1.35.
    for (const auto &c : cases) {
        const double fitted = fittedZoom(c.zoom, c.scale, window, c.screen);
        EXPECT_DOUBLE_EQ(fitted, c.fitted) << c.zoom << " x " << c.scale << " on " << c.screen.width() << "x"
                                           << c.screen.height();
        // At 0.5 the window may still be too large, as on 320x240, so only larger results must
        // fit.
        if (c.fitted > 0.5) {
            EXPECT_LE(window.width() * fitted * c.scale, c.screen.width());
            EXPECT_LE(window.height() * fitted * c.scale, c.screen.height());
        }
    }
}
