/*
 * Checks the data files made of fixed-length records: how a byte size becomes a record count, what
 * opening a folder creates or leaves untouched, and how a skill name is read by its record number,
 * counted from 1. The tests build files byte by byte in a temporary folder, open them with
 * OpenDataFiles and read through the result.
 */
#include "files/data_files.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray skillRecord(const QString &name)
{
    QByteArray record(kSkillRecordLength, ' ');
    const QByteArray bytes = toCodePage1256(name);
    // As many bytes are replaced as are put in, so the record keeps its length and the rest stays
    // blank.
    record.replace(kSkillNameOffset, bytes.size(), bytes);
    return record;
}
} // namespace

TEST(RecordCount, RoundsHalvesToEven)
{
    struct Case { qint64 bytes; int length; int count; };
    // 204 / 136 is 1.5 and 340 / 136 is 2.5, and both give 2. 68 bytes are exactly half a record
    // and count as 0, while 69 count as 1.
    const Case cases[] = {{0, 136, 0}, {2720, 136, 20}, {204, 136, 2}, {340, 136, 2}, {137, 136, 1},
                          {68, 136, 0}, {69, 136, 1}, {1072 * 3, 1072, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(RecordCountFor(c.bytes, c.length), c.count) << c.bytes;
}

TEST(OpenDataFiles, CreatesMissingFilesEmptyAndCountsTheOthers)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QString::fromUtf8(kSecondHalfSkillFileName)), QByteArray(2720, ' '));
    DataFiles files = OpenDataFiles(dir.path());
    EXPECT_EQ(files.users.RecordCount, 0);
    EXPECT_EQ(files.firstHalfSkills.RecordCount, 0);
    EXPECT_EQ(files.secondHalfSkills.RecordCount, 20);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("msand.mdb"))));
    // A created file stays at zero bytes, with no blank record put in.
    EXPECT_EQ(QFileInfo(dir.filePath(QString::fromUtf8(kFirstHalfSkillFileName))).size(), 0);
}

TEST(OpenDataFiles, AnUnwritableFolderCountsZeroAndGoesOn)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    DataFiles files = OpenDataFiles(missing);
    EXPECT_EQ(files.firstHalfSkills.RecordCount, 0);
    // Even with no file behind it, a name is a full field of spaces.
    EXPECT_EQ(ReadSkillName(files.firstHalfSkills, 1), QString(100, QLatin1Char(' ')));
}

TEST(ReadSkillName, ReturnsTheHundredCharacterField)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("الكسور المتكافئة");
    writeFile(dir.filePath(QString::fromUtf8(kFirstHalfSkillFileName)),
              skillRecord(QStringLiteral("أول")) + skillRecord(name) + skillRecord(QStringLiteral("x")).left(80));
    DataFiles files = OpenDataFiles(dir.path());
    // 136 + 136 + 80 bytes make 352, and 352 / 136 rounds up to 3, so the last counted record is
    // incomplete.
    ASSERT_EQ(files.firstHalfSkills.RecordCount, 3); // 2.59 records
    const QString read = ReadSkillName(files.firstHalfSkills, 2);
    EXPECT_EQ(read.size(), 100);
    EXPECT_EQ(read, name.leftJustified(100, QLatin1Char(' ')));
    // The record held in part: what is there, filled with spaces.
    EXPECT_EQ(ReadSkillName(files.firstHalfSkills, 3), QStringLiteral("x").leftJustified(100, QLatin1Char(' ')));
    // A number past the last record still gives a text of full width.
    EXPECT_EQ(ReadSkillName(files.firstHalfSkills, 9).size(), 100);
}

TEST(OpenDataFiles, NeverWritesTheUserFile)
{
    QTemporaryDir dir;
    // The five extra bytes would show a rewrite in whole records; 2149 / 1072 still rounds to 2.
    const QByteArray bytes(1072 * 2 + 5, 'u');
    writeFile(dir.filePath(QStringLiteral("msand.mdb")), bytes);
    {
        // The inner block destroys the opened files before the bytes are compared, so a write
        // delayed until then would be noticed too.
        DataFiles files = OpenDataFiles(dir.path());
        EXPECT_EQ(files.users.RecordCount, 2);
    }
    QFile f(dir.filePath(QStringLiteral("msand.mdb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}
