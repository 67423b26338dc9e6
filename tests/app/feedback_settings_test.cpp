/*
 * Checks how readShowAnswerAfter turns the ShowAnswerAfter entries of a list of ini files into one
 * count: which texts are accepted, what replaces the others, and which file decides. Each sample
 * is written to a temporary folder and handed over by its path.
 */
#include "app/feedback_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {
QString writeIni(const QTemporaryDir &folder, const QString &name, const QByteArray &lines)
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n" + lines);
    return path;
}
} // namespace

TEST(FeedbackSettings, ShowAnswerAfterIsAWholeNumberFromZeroAndOtherwiseTwo)
{
    // Spaces around the number are ignored, while a sign, a fraction, a word, nothing at all or a
    // number as large as 100000 gives the default 2.
    const std::pair<QByteArray, int> cases[] = {
        {"", 2},  {"ShowAnswerAfter=0\n", 0},  {"ShowAnswerAfter=3\n", 3},   {"ShowAnswerAfter= 1 \n", 1},
        {"ShowAnswerAfter=-1\n", 2}, {"ShowAnswerAfter=1.5\n", 2}, {"ShowAnswerAfter=two\n", 2},
        {"ShowAnswerAfter=\n", 2}, {"ShowAnswerAfter=100000\n", 2},
    };
    for (const auto &[lines, expected] : cases) {
        QTemporaryDir folder;
        EXPECT_EQ(readShowAnswerAfter({writeIni(folder, QStringLiteral("settings.ini"), lines)}), expected)
            << lines.toStdString();
    }
}

TEST(FeedbackSettings, ALaterFileWinsAndAMissingOneIsSkipped)
{
    QTemporaryDir folder;
    const QString school = writeIni(folder, QStringLiteral("school.ini"), "ShowAnswerAfter=0\n");
    const QString user = writeIni(folder, QStringLiteral("user.ini"), "ShowAnswerAfter=4\n");
    const QString broken = writeIni(folder, QStringLiteral("broken.ini"), "ShowAnswerAfter=x\n");
    EXPECT_EQ(readShowAnswerAfter({school, user}), 4);
    // The order of the list decides, not the file: 4, then 0, then an unreadable x leaves 0. A bad
    // entry neither wins nor brings back the default 2.
    EXPECT_EQ(readShowAnswerAfter({user, school, broken}), 0);
    EXPECT_EQ(readShowAnswerAfter({school, QDir(folder.path()).filePath(QStringLiteral("none.ini"))}), 0);
}
