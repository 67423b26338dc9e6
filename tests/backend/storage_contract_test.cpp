// What every storage engine promises the handlers (storage.h), run on each engine in
// turn: SQLite files and databases of the PostgreSQL test cluster.

#include "server_harness.h"
#include "storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <thread>

using namespace tamreen::backend;

namespace harness {
// The engine by name in the test list.
void PrintTo(Engine engine, std::ostream *out)
{
    *out << (engine == Engine::Sqlite ? "SQLite" : "PostgreSQL");
}
} // namespace harness

namespace {

const std::string kComposed = "\u0623\u062D\u0645\u062F";         // أحمد, alef with hamza above
const std::string kDecomposed = "\u0627\u0654\u062D\u0645\u062F"; // alef + combining hamza

class StorageContract : public ::testing::TestWithParam<harness::Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == harness::Engine::Postgres && !harness::UsingPostgres()) {
            if (std::getenv("TAMREEN_TEST_REQUIRE_PG"))
                FAIL() << "PostgreSQL is required, but TAMREEN_TEST_PG_CLUSTER names no cluster";
            GTEST_SKIP() << "no PostgreSQL cluster named (TAMREEN_TEST_PG_CLUSTER)";
        }
    }
    // A fresh database of the engine under test, opened as the server opens it.
    std::unique_ptr<Storage> open(const std::string &name = "school.db")
    {
        const std::string location = harness::NewDatabaseOn(GetParam(), dir, name);
        locations.push_back(location);
        return OpenStorage(location);
    }
    std::unique_ptr<Storage> reopen(size_t which = 0) { return OpenStorage(locations.at(which)); }

    harness::TempDir dir;
    std::vector<std::string> locations;
};

TEST_P(StorageContract, ANameIsClaimedOnceWhateverItsSpellingOrLookAlike)
{
    auto storage = open();
    ASSERT_EQ(storage->createStudent("ali", "hash-ali", 1), NameClaim::Created);
    ASSERT_EQ(storage->createStudent(kDecomposed, "hash-ahmad", 2), NameClaim::Created);
    struct Case {
        const char *what;
        std::function<NameClaim()> claim;
        NameClaim expected;
    } cases[] = {
        {"the same name", [&] { return storage->createStudent("ali", "x", 1); }, NameClaim::Taken},
        {"the other spelling", [&] { return storage->createStudent(kComposed, "x", 1); }, NameClaim::Taken},
        {"a dotless i", [&] { return storage->createStudent("al\u0131", "x", 1); }, NameClaim::LooksLike},
        {"a Cyrillic a", [&] { return storage->createStudent("\u0430li", "x", 1); }, NameClaim::LooksLike},
        {"a look-alike put", [&] { return storage->putStudent("\u0430li", "x", 2); }, NameClaim::LooksLike},
        {"a teacher's look-alike", [&] { return storage->putTeacher("\u0430li", "x"); }, NameClaim::Created},
        {"that teacher again", [&] { return storage->putTeacher("al\u0131", "x"); }, NameClaim::LooksLike},
        {"a new name put", [&] { return storage->putStudent("huda", "hash-huda", 2); }, NameClaim::Created},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.claim(), c.expected) << c.what;

    // Refused claims changed nothing; the stored name is the NFC form.
    const auto ali = storage->findStudent("ali");
    ASSERT_TRUE(ali);
    EXPECT_EQ(ali->passwordHash, "hash-ali");
    EXPECT_EQ(ali->half, 1);
    EXPECT_FALSE(storage->findStudent("\u0430li"));
    const auto ahmad = storage->findStudent(kComposed);
    ASSERT_TRUE(ahmad);
    EXPECT_EQ(ahmad->name, kComposed);
    EXPECT_EQ(storage->report().size(), 3u);
    EXPECT_EQ(storage->findTeacher("\u0430li")->passwordHash, "x");
}

TEST_P(StorageContract, PutReplacesThePasswordAndHalfOfTheAccountTypedEitherWay)
{
    auto storage = open();
    ASSERT_EQ(storage->putStudent(kComposed, "old", 1), NameClaim::Created);
    EXPECT_EQ(storage->putStudent(kDecomposed, "new", 2), NameClaim::Updated);
    const auto found = storage->findStudent(kComposed);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->passwordHash, "new");
    EXPECT_EQ(found->half, 2);
    EXPECT_EQ(storage->report().size(), 1u);

    ASSERT_EQ(storage->putTeacher("teacher", "old"), NameClaim::Created);
    EXPECT_EQ(storage->putTeacher("teacher", "new"), NameClaim::Updated);
    EXPECT_EQ(storage->findTeacher("teacher")->passwordHash, "new");
    // Students and teachers are apart.
    EXPECT_FALSE(storage->findStudent("teacher"));
    EXPECT_FALSE(storage->findTeacher(kComposed));
}

TEST_P(StorageContract, AnAccountStoredBeforeNamesWereNormalisedIsFoundAsTyped)
{
    // A copy is taken as it stands: the way to a name stored in its decomposed form.
    auto storage = open();
    DatabaseContents old;
    old.students.push_back({kDecomposed, "hash-old", 1});
    old.teachers.push_back({"sa\u0301ra", "hash-teacher"});
    storage->importAll(old, false);

    const auto typed = storage->findStudent(kDecomposed);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->name, kDecomposed);
    EXPECT_EQ(typed->passwordHash, "hash-old");
    EXPECT_TRUE(storage->findTeacher("sa\u0301ra"));
    // The composed form is another text, and no account of that name was stored.
    EXPECT_FALSE(storage->findStudent(kComposed));
    // Still, it is the same name: it may not be claimed again.
    EXPECT_EQ(storage->createStudent(kComposed, "x", 1), NameClaim::LooksLike);
    EXPECT_EQ(storage->putStudent(kDecomposed, "hash-new", 2), NameClaim::Updated);
    EXPECT_EQ(storage->findStudent(kDecomposed)->passwordHash, "hash-new");
}

TEST_P(StorageContract, CountsAreSetWholePerKindAndSkill)
{
    auto storage = open();
    storage->putStudent("ali", "h", 1);
    storage->putStudent("badr", "h", 1);
    const int64_t ali = storage->findStudent("ali")->id, badr = storage->findStudent("badr")->id;
    EXPECT_EQ(storage->counts(ali, CountKind::Correct), CountArray{});
    storage->storeCount(ali, CountKind::Correct, 0, 4);
    storage->storeCount(ali, CountKind::Correct, 100, kMaxCount);
    storage->storeCount(ali, CountKind::Wrong, 0, 9);
    storage->storeCount(ali, CountKind::Wrong, 0, 2); // replaces, never adds
    storage->storeCount(badr, CountKind::Correct, 0, 7);
    CountArray correct{}, wrong{};
    correct[0] = 4;
    correct[100] = kMaxCount;
    wrong[0] = 2;
    EXPECT_EQ(storage->counts(ali, CountKind::Correct), correct);
    EXPECT_EQ(storage->counts(ali, CountKind::Wrong), wrong);
    EXPECT_EQ(storage->counts(badr, CountKind::Correct)[0], 7);
    EXPECT_EQ(storage->counts(ali + badr + 100, CountKind::Correct), CountArray{});
}

TEST_P(StorageContract, WritesAtTheSameMomentAreAllStored)
{
    auto storage = open();
    constexpr int kStudents = 6, kSkills = 20;
    std::vector<int64_t> ids;
    for (int i = 0; i < kStudents; ++i) {
        storage->putStudent("pupil" + std::to_string(i), "h", 1);
        ids.push_back(storage->findStudent("pupil" + std::to_string(i))->id);
    }
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < kStudents; ++i)
        writers.emplace_back([&, i] {
            for (int skill = 0; skill < kSkills; ++skill) {
                try {
                    storage->storeCount(ids[i], CountKind::Correct, skill, 100 * i + skill);
                } catch (const StorageError &) {
                    ++failed;
                }
            }
        });
    for (auto &t : writers)
        t.join();
    EXPECT_EQ(failed.load(), 0);
    for (int i = 0; i < kStudents; ++i) {
        const auto stored = storage->counts(ids[i], CountKind::Correct);
        for (int skill = 0; skill < kSkills; ++skill)
            EXPECT_EQ(stored[skill], 100 * i + skill) << i << " " << skill;
    }
}

TEST_P(StorageContract, SettingsAndTheMessageOfTheDay)
{
    auto storage = open();
    EXPECT_EQ(storage->messageOfDay(), "");
    EXPECT_FALSE(storage->setting("anything"));
    storage->setMessageOfDay("مرحبا");
    storage->setMessageOfDay("أهلا <بكم>");
    storage->setSetting("other", "");
    EXPECT_EQ(storage->messageOfDay(), "أهلا <بكم>");
    EXPECT_EQ(storage->setting("other"), std::optional<std::string>(""));
    // Everything is there for the next process that opens the database.
    storage.reset();
    EXPECT_EQ(reopen()->messageOfDay(), "أهلا <بكم>");
}

TEST_P(StorageContract, TheReportFoldsEveryCountUnderItsStudentAndSkill)
{
    auto storage = open();
    storage->putStudent("zaid", "hash", 2);
    storage->putStudent("ali", "hash", 1);
    storage->putStudent("Zubair", "hash", 1); // capitals before small letters: byte order
    storage->putStudent("idle", "hash", 1);
    const auto zaid = storage->findStudent("zaid");
    const auto ali = storage->findStudent("ali");
    storage->storeCount(zaid->id, CountKind::Correct, 28, 5);
    storage->storeCount(zaid->id, CountKind::Wrong, 20, 2);
    storage->storeCount(zaid->id, CountKind::Correct, 20, 5);
    storage->storeCount(ali->id, CountKind::Wrong, 19, 3);

    const auto all = storage->report();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "Zubair"); // first half before second, by name
    EXPECT_EQ(all[1].name, "ali");
    EXPECT_EQ(all[2].name, "idle");
    EXPECT_EQ(all[3].name, "zaid");
    for (const auto &s : all) {
        EXPECT_EQ(s.id, storage->findStudent(s.name)->id) << s.name;
        const auto one = storage->studentReport(s.id);
        ASSERT_TRUE(one) << s.name;
        EXPECT_EQ(one->name, s.name);
        EXPECT_EQ(one->half, s.half);
        ASSERT_EQ(one->counts.size(), s.counts.size()) << s.name;
        for (size_t i = 0; i < s.counts.size(); ++i) {
            EXPECT_EQ(one->counts[i].skill, s.counts[i].skill);
            EXPECT_EQ(one->counts[i].correct, s.counts[i].correct);
            EXPECT_EQ(one->counts[i].wrong, s.counts[i].wrong);
            EXPECT_EQ(one->counts[i].updatedAt, s.counts[i].updatedAt);
        }
    }
    // By skill, correct and wrong of a skill in one row, with when it last changed.
    const auto &z = all[3].counts;
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].skill, 20);
    EXPECT_EQ(z[0].correct, 5);
    EXPECT_EQ(z[0].wrong, 2);
    EXPECT_EQ(z[1].skill, 28);
    EXPECT_EQ(z[1].correct, 5);
    EXPECT_EQ(z[1].wrong, 0);
    for (const auto &row : z)
        EXPECT_EQ(row.updatedAt.size(), std::string("YYYY-MM-DD HH:MM:SS").size()) << row.updatedAt;
    EXPECT_EQ(all[1].counts.at(0).wrong, 3);
    EXPECT_TRUE(all[2].counts.empty());
    EXPECT_FALSE(storage->studentReport(0));
    EXPECT_FALSE(storage->studentReport(zaid->id + ali->id + 100));
}

TEST_P(StorageContract, ASchoolCopiedWholeArrivesWhole)
{
    auto school = open("school.db");
    school->putStudent("ali", "hash-ali", 1);
    school->putStudent("huda", "hash-huda", 2);
    school->putTeacher("teacher", "hash-teacher");
    school->storeCount(school->findStudent("huda")->id, CountKind::Wrong, 40, 6);
    school->setMessageOfDay("hello");
    const auto contents = school->exportAll();
    ASSERT_EQ(contents.students.size(), 2u);
    ASSERT_EQ(contents.counts.size(), 1u);
    EXPECT_EQ(contents.counts[0].student, "huda");
    EXPECT_EQ(contents.counts[0].updatedAtUtc.size(), std::string("YYYY-MM-DD HH:MM:SS").size());

    auto district = open("district.db");
    const auto summary = district->importAll(contents, false);
    EXPECT_EQ(summary.students, 2u);
    EXPECT_EQ(summary.teachers, 1u);
    EXPECT_EQ(summary.counts, 1u);
    EXPECT_EQ(summary.settings, 1u);
    const auto copied = district->exportAll();
    EXPECT_EQ(copied.students.size(), 2u);
    EXPECT_EQ(copied.students[1].passwordHash, "hash-huda");
    EXPECT_EQ(copied.teachers.at(0).name, "teacher");
    ASSERT_EQ(copied.counts.size(), 1u);
    EXPECT_EQ(copied.counts[0].value, 6);
    EXPECT_EQ(copied.counts[0].updatedAtUtc, contents.counts[0].updatedAtUtc);
    EXPECT_EQ(district->messageOfDay(), "hello");
    EXPECT_EQ(district->studentReport(district->findStudent("huda")->id)->counts.at(0).wrong, 6);
}

TEST_P(StorageContract, ACopyIsRefusedWholeWhenItWouldMeetAccountsAlreadyThere)
{
    auto target = open();
    target->putStudent("ali", "hash", 1);
    target->setMessageOfDay("the district's");
    DatabaseContents other;
    other.students.push_back({"sara", "hash-sara", 1});
    other.students.push_back({"\u0430li", "hash-a", 1}); // looks like the "ali" there
    other.counts.push_back({"sara", CountKind::Correct, 3, 1, ""});
    other.settings.emplace_back("message_of_day", "the school's");

    EXPECT_THROW(target->importAll(other, false), StorageError); // not empty, no merge
    EXPECT_THROW(target->importAll(other, true), StorageError);  // a look-alike
    EXPECT_FALSE(target->findStudent("sara"));

    other.students.pop_back();
    const auto merged = target->importAll(other, true);
    EXPECT_EQ(merged.students, 1u);
    EXPECT_EQ(merged.counts, 1u);
    EXPECT_EQ(merged.settingsKept, 1u);
    EXPECT_EQ(target->messageOfDay(), "the district's");
    EXPECT_EQ(target->counts(target->findStudent("sara")->id, CountKind::Correct)[3], 1);

    DatabaseContents orphan;
    orphan.counts.push_back({"nobody", CountKind::Correct, 3, 1, ""});
    EXPECT_THROW(target->importAll(orphan, true), StorageError);
}

TEST_P(StorageContract, AnOpenedDatabaseKeepsWhatItHoldsAndItsSchema)
{
    auto first = open();
    first->putStudent("ali", "hash", 1);
    first->storeCount(first->findStudent("ali")->id, CountKind::Correct, 5, 3);
    first.reset();
    auto again = reopen();
    EXPECT_EQ(again->counts(again->findStudent("ali")->id, CountKind::Correct)[5], 3);
    // Two storages on one database at once (two servers) see each other's writes.
    auto other = reopen();
    other->putStudent("badr", "hash", 2);
    EXPECT_EQ(again->findStudent("badr")->half, 2);
    EXPECT_EQ(again->createStudent("badr", "x", 1), NameClaim::Taken);
}

std::vector<harness::Engine> engines()
{
#ifdef TAMREEN_WITH_POSTGRESQL
    return {harness::Engine::Sqlite, harness::Engine::Postgres};
#else
    return {harness::Engine::Sqlite};
#endif
}

INSTANTIATE_TEST_SUITE_P(Engines, StorageContract, ::testing::ValuesIn(engines()),
                         [](const auto &info) {
                             return info.param == harness::Engine::Sqlite ? std::string("sqlite")
                                                                          : std::string("postgresql");
                         });

} // namespace
