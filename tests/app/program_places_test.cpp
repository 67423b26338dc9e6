// Where the program finds its files (beside it in a build tree, in the standard
// places once installed, the files beside the program winning) and its switches.
#include "app/command_line.h"
#include "app/settings.h"
#include "files/data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamreen;

namespace {

// A small file system in a temporary folder, with a program folder, two shared folders, two system
// settings folders and a user's folder. A test writes the files it needs and asks places() for the
// result.
struct Tree {
    QTemporaryDir root;
    QString path(const QString &relative) const { return QDir(root.path()).filePath(relative); }
    // The content may be left out where a file's mere presence decides. ASSERT_TRUE leaves this
    // function, not the calling test, and needs the void return type.
    void write(const QString &relative, const QByteArray &bytes = {}) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ProgramPlaces places() const
    {
        // The first shared folder is given as usr/bin/../share/tamreen but expected back as
        // usr/share/tamreen, so the result has to be a cleaned path. Both folder lists run from
        // the strongest to the weakest.
        return findProgramPlaces(path("usr/bin"), {path("usr/bin/../share/tamreen"), path("opt/share/tamreen")},
                                 {path("etc/xdg-first"), path("etc/xdg")}, path("home/.config/tamreen"));
    }
};

// The first half's file alone is enough to mark a folder as the one with the skill files.
const QString kSkillFile = QString::fromUtf8(kFirstHalfSkillFileName);

} // namespace

TEST(ProgramPlaces, SkillFilesBesideTheProgramKeepEverythingThere)
{
    Tree t;
    t.write("usr/bin/" + kSkillFile);
    t.write("usr/share/tamreen/" + kSkillFile); // an installation too: the build tree still wins
    const ProgramPlaces p = t.places();
    EXPECT_EQ(p.skillFolder, t.path("usr/bin"));
    EXPECT_EQ(p.userFolder, t.path("usr/bin"));
    // No shared, system or user settings are read in this case, so an installed copy cannot
    // influence a build tree.
    EXPECT_EQ(p.settingsFiles, QStringList{t.path("usr/bin/settings.ini")});
}

TEST(ProgramPlaces, AnInstalledProgramReadsSharedDataAndKeepsTheUsersFilesInTheirFolder)
{
    Tree t;
    t.write("usr/bin/tamreen");
    t.write("opt/share/tamreen/" + kSkillFile);
    // Both shared folders hold the file, and the one listed first wins, whatever order they were
    // written in.
    t.write("usr/share/tamreen/" + kSkillFile);
    const ProgramPlaces p = t.places();
    EXPECT_EQ(p.skillFolder, t.path("usr/share/tamreen"));
    EXPECT_EQ(p.userFolder, t.path("home/.config/tamreen"));
    // Listed from weakest to strongest, because later files override earlier ones. The system
    // folders therefore appear in reverse of the order given: etc/xdg comes before etc/xdg-first.
    EXPECT_EQ(p.settingsFiles,
              (QStringList{t.path("usr/share/tamreen/settings.ini"), t.path("etc/xdg/tamreen/settings.ini"),
                           t.path("etc/xdg-first/tamreen/settings.ini"), t.path("home/.config/tamreen/settings.ini"),
                           t.path("usr/bin/settings.ini")}));

    // Each file over the ones before, key by key; missing files are skipped.
    t.write("usr/share/tamreen/settings.ini", "[General]\nServerBase=http://shared/\nContactName=shared\n");
    t.write("etc/xdg/tamreen/settings.ini", "[General]\nServerBase=http://school:8080\n");
    t.write("home/.config/tamreen/settings.ini", "[General]\nContactPhone=mine\n");
    const Settings s = Settings::loadFiles(p.settingsFiles);
    EXPECT_EQ(s.ServerBase, QStringLiteral("http://school:8080/"));
    EXPECT_EQ(s.ContactName, QStringLiteral("shared"));
    EXPECT_EQ(s.ContactPhone, QStringLiteral("mine"));
    EXPECT_EQ(s.TitleText, Settings::defaults().TitleText);
}

// The program's folder is the fallback for the user's files as well, not the folder under home.
TEST(ProgramPlaces, WithNoSkillFilesAnywhereTheFolderOfTheProgramIsUsed)
{
    Tree t;
    const ProgramPlaces p = t.places();
    EXPECT_EQ(p.skillFolder, t.path("usr/bin"));
    EXPECT_EQ(p.userFolder, t.path("usr/bin"));
}

// The value is half:position. Half 1 is the first and 2 the second; the position counts from 1 but
// is returned from 0, so "2:12" gives the second half and index 11.
TEST(CommandLine, OpenCountsListPositionsFromOne)
{
    struct Case {
        const char *value;
        bool valid;
        bool firstHalf;
        int listIndex;
    } cases[] = {
        {"1:1", true, true, 0},   {"1:5", true, true, 4},  {"2:12", true, false, 11},
        {"1:0", false, false, 0}, {"1:-1", false, false, 0}, {"3:1", false, false, 0},
        {"0:1", false, false, 0}, {"1", false, false, 0},   {"1:x", false, false, 0},
        {"1:2:3", false, false, 0}, {"", false, false, 0},
    };
    for (const auto &c : cases) {
        const auto parsed = parseOpenSwitch(QString::fromLatin1(c.value));
        // Stops at a wrong verdict on validity. For the refused values the last two columns of the
        // table are not compared.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.value;
        if (parsed) {
            EXPECT_EQ(parsed->firstHalf, c.firstHalf) << c.value;
            EXPECT_EQ(parsed->listIndex, c.listIndex) << c.value;
        }
    }
}
