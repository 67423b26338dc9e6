/*
 * Checks saving and loading of the remembered user name and password, using real files in
 * temporary folders. The tests save through a protector, then inspect the raw bytes of ser.mdb,
 * load them back, or do both. Others write ser.mdb by hand to see how older or damaged content is
 * read. A load has two levels of result: no value when there is no file, and a value with empty
 * fields when the file exists but a part is blank or cannot be opened.
 */
#include "files/credentials.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file, so callers compare
    // against content that is not empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT leaves this helper only, not the test that called it, and it needs a void
    // return type.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Declare the fixture before its protector: the folders are deleted when it goes out of scope.
struct Fixture {
    QTemporaryDir program;
    QTemporaryDir keys;
    QTemporaryDir machine;
    QString machineId()
    {
        const QString path = machine.filePath(QStringLiteral("machine-id"));
        // Written once, so protectors made later from the same fixture see the same identity.
        if (!QFile::exists(path))
            writeFile(path, "0123456789abcdef\n");
        return path;
    }
    SodiumPasswordProtector protector() { return SodiumPasswordProtector(keys.path(), machineId()); }
    QString ser() const { return program.filePath(QStringLiteral("ser.mdb")); }
};
} // namespace

TEST(Credentials, RoundTripTrimsAndProtects)
{
    Fixture fx;
    auto protector = fx.protector();
    ASSERT_TRUE(SaveCredentials(fx.program.path(), QStringLiteral(" علي "), QStringLiteral(" s3cret&= "), protector));
    const QByteArray bytes = readAll(fx.ser());
    EXPECT_TRUE(bytes.startsWith(toCodePage1256(QStringLiteral("علي")) + "\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("s3cret")); // never in the clear
    const auto loaded = LoadCredentials(fx.program.path(), protector);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->userName, QStringLiteral("علي"));
    EXPECT_EQ(loaded->password, QStringLiteral("s3cret&="));
}

TEST(Credentials, ALineBreakInTheNameNeverShiftsThePasswordIntoItsPlace)
{
    Fixture fx;
    auto protector = fx.protector();
    struct Case { QString typed; QString remembered; };
    // Each break character becomes one space, so CR LF leaves two spaces between ali and omar.
    const QList<Case> cases = {
        {QStringLiteral("سا\nرة"), QStringLiteral("سا رة")},
        {QStringLiteral("ali\r\nomar"), QStringLiteral("ali  omar")},
        {QStringLiteral("a\rb\n"), QStringLiteral("a b ")}, // only spaces are trimmed, before the replacing
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(SaveCredentials(fx.program.path(), c.typed, QStringLiteral("pw"), protector));
        const QByteArray bytes = readAll(fx.ser());
        // One line feed ends each of the two lines. A third would mean the name was split and its
        // tail would be read as the password.
        EXPECT_EQ(bytes.count('\n'), 2) << c.typed.toStdString();
        const auto loaded = LoadCredentials(fx.program.path(), protector);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->userName, c.remembered) << c.typed.toStdString();
        EXPECT_EQ(loaded->password, QStringLiteral("pw")) << c.typed.toStdString();
    }
}

TEST(Credentials, NoFileMeansNothingToFillAndNothingCreated)
{
    Fixture fx;
    auto protector = fx.protector();
    EXPECT_FALSE(LoadCredentials(fx.program.path(), protector).has_value());
    EXPECT_FALSE(QFile::exists(fx.ser()));
}

TEST(Credentials, EmptyBoxesGiveTwoEmptyLines)
{
    Fixture fx;
    auto protector = fx.protector();
    ASSERT_TRUE(SaveCredentials(fx.program.path(), QString(), QStringLiteral("   "), protector));
    // Three spaces trim to nothing, and an empty password is written as a blank line, not as a
    // protected one.
    EXPECT_EQ(readAll(fx.ser()), QByteArray("\r\n\r\n"));
    const auto loaded = LoadCredentials(fx.program.path(), protector);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->userName.isEmpty());
    EXPECT_TRUE(loaded->password.isEmpty());
}

TEST(Credentials, ThePlainFormIsReadAndReplacedAtTheNextSave)
{
    Fixture fx;
    auto protector = fx.protector();
    writeFile(fx.ser(), toCodePage1256(QStringLiteral("سارة")) + "\r\n" + toCodePage1256(QStringLiteral("كلمة")) + "\r\n");
    const auto loaded = LoadCredentials(fx.program.path(), protector);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->userName, QStringLiteral("سارة"));
    EXPECT_EQ(loaded->password, QStringLiteral("كلمة"));
    ASSERT_TRUE(SaveCredentials(fx.program.path(), loaded->userName, loaded->password, protector));
    const QList<QByteArray> lines = readAll(fx.ser()).split('\n');
    EXPECT_EQ(lines[0], toCodePage1256(QStringLiteral("سارة")) + "\r");
    // Splitting at the line feed leaves the CR on each line, so it is cut off before the check.
    EXPECT_TRUE(PasswordProtector::isProtected(QString::fromLatin1(lines[1].chopped(1))));
}

TEST(Credentials, OddFilesReadWithoutFailing)
{
    Fixture fx;
    auto protector = fx.protector();
    struct Case { QByteArray content; QString name; QString password; };
    // A protected line that cannot be decoded must give an empty password, not its raw text. The
    // last case has no line end: of 200000 characters, 65536 are kept as the name.
    const QList<Case> cases = {
        {"", {}, {}},
        {"only-a-name", QStringLiteral("only-a-name"), {}},
        {"name\n", QStringLiteral("name"), {}},
        {"n\r\n\x01tamreen1:!!!not base64!!!\r\n", QStringLiteral("n"), {}},
        {"n\r\n\x01tamreen1:\r\n", QStringLiteral("n"), {}},
        {QByteArray(200000, 'z'), QString(65536, QLatin1Char('z')), {}},
    };
    for (const Case &c : cases) {
        writeFile(fx.ser(), c.content);
        const auto loaded = LoadCredentials(fx.program.path(), protector);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->userName, c.name);
        EXPECT_EQ(loaded->password, c.password);
    }
}

TEST(Credentials, AnotherUsersFileLeavesThePasswordEmpty)
{
    // Both fixtures write the same machine identity, so the differing key folders are what keeps
    // the password closed.
    Fixture mine, theirs;
    auto theirProtector = theirs.protector();
    ASSERT_TRUE(SaveCredentials(mine.program.path(), QStringLiteral("ali"), QStringLiteral("pw1234"), theirProtector));
    auto myProtector = mine.protector();
    const auto loaded = LoadCredentials(mine.program.path(), myProtector);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->userName, QStringLiteral("ali"));
    EXPECT_TRUE(loaded->password.isEmpty());
}

TEST(Credentials, AnotherMachineCannotOpenTheSameKey)
{
    Fixture fx;
    auto protector = fx.protector();
    const QString line = protector.protect(QStringLiteral("pw"));
    QTemporaryDir otherMachine;
    writeFile(otherMachine.filePath(QStringLiteral("machine-id")), "fedcba9876543210\n");
    // Same key folder, different identity: the reverse of the two-user case.
    SodiumPasswordProtector elsewhere(fx.keys.path(), otherMachine.filePath(QStringLiteral("machine-id")));
    EXPECT_FALSE(elsewhere.unprotect(line).has_value());
    EXPECT_EQ(protector.unprotect(line), QStringLiteral("pw"));
}

TEST(Credentials, AnUnwritableFolderReportsFailure)
{
    Fixture fx;
    auto protector = fx.protector();
    // The parent folder is absent too, and saving must return false.
    EXPECT_FALSE(SaveCredentials(fx.program.filePath(QStringLiteral("missing/dir")), QStringLiteral("a"),
                                 QStringLiteral("b"), protector));
}

TEST(Credentials, TheKeyFileIsPrivate)
{
    Fixture fx;
    auto protector = fx.protector();
    // The key folder starts empty, so protecting something first is what brings the key file into
    // being.
    protector.protect(QStringLiteral("x"));
    const QFile::Permissions p = QFile::permissions(fx.keys.filePath(QStringLiteral("password.key")));
    // Also proves the file exists, since a missing file reports no permissions.
    EXPECT_TRUE(p & QFile::ReadOwner);
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
}
