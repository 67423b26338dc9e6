/*
 * Plays several copies of the program inside one process, each SingleInstance object standing for
 * one copy. Copies clash when they are given the same folder, and a copy's claim ends with its
 * object, so the lifetimes in each test matter.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tamreen::SingleInstance;

TEST(SingleInstance, TwoCopiesOfOneInstallationRefuseEachOther)
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    EXPECT_FALSE(first.anotherCopyRuns());
    SingleInstance second(folder.path());
    EXPECT_TRUE(second.anotherCopyRuns());
}

TEST(SingleInstance, CopiesInOtherFoldersDoNotMeet)
{
    QTemporaryDir a, b;
    SingleInstance first(a.path());
    SingleInstance second(b.path());
    EXPECT_FALSE(first.anotherCopyRuns());
    EXPECT_FALSE(second.anotherCopyRuns());
}

TEST(SingleInstance, TheLockGoesWithTheCopy)
{
    QTemporaryDir folder;
    { SingleInstance first(folder.path()); }
    // The first copy was destroyed at the end of its block, so the folder is free again.
    SingleInstance again(folder.path());
    EXPECT_FALSE(again.anotherCopyRuns());
}

TEST(SingleInstance, AStaleLockOfADeadProcessDoesNotBlock)
{
    QTemporaryDir folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(folder.path()).canonicalFilePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    // This has to be the very path SingleInstance locks for the folder; with another name the
    // stale file would go unnoticed and the test would pass without proving anything.
    const QString lockPath = runtime + QStringLiteral("/tamreen-") + QString::fromLatin1(key.left(16)) + QStringLiteral(".lock");
    {
        // QLockFile's own format: pid, application name, host name.
        QFile stale(lockPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\ntamreen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // The block above has closed the file, so its text is written out before the lock is tried.
    SingleInstance copy(folder.path());
    EXPECT_FALSE(copy.anotherCopyRuns());
}
