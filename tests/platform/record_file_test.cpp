/*
 * Writes ten bytes by hand and reads them back through RecordFile in records of four, counted from
 * 1.
 */
#include "platform/record_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tamreen::RecordFile;

TEST(RecordFile, ReadsRecordsByNumberAndCreatesAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.mdb"));
    {
        RecordFile created(path, 4);
        EXPECT_TRUE(created.isOpen());
        EXPECT_EQ(created.byteSize(), 0);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("aaaabbbbcc");
    f.close();
    RecordFile file(path, 4);
    EXPECT_EQ(file.readRecord(1), QByteArray("aaaa"));
    EXPECT_EQ(file.readRecord(2), QByteArray("bbbb"));
    // Two full records take eight of the ten bytes; the last two come back as a short record,
    // without padding.
    EXPECT_EQ(file.readRecord(3), QByteArray("cc"));
    EXPECT_TRUE(file.readRecord(4).isEmpty());
    EXPECT_TRUE(file.readRecord(0).isEmpty());
    EXPECT_TRUE(file.readRecord(-5).isEmpty());
}
