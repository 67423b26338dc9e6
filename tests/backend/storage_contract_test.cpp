// What every storage engine promises the handlers (storage.h), run on each engine in
// turn: SQLite files and databases of the PostgreSQL test cluster.

#include "server_harness.h"
#include "storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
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

// Drops solutionSeen and keeps the order, so a test about right and wrong answers can compare a
// plain list of flags.
std::vector<bool> verdictsOnly(const std::vector<RecentVerdict> &verdicts)
{
    std::vector<bool> out;
    for (const RecentVerdict &v : verdicts)
        out.push_back(v.correct);
    return out;
}

// Both spellings are written as escapes so that the code points stay visible and no editor can
// normalise them into one: four code points here, five in kDecomposed, and different bytes in
// UTF-8.
const std::string kComposed = "\u0623\u062D\u0645\u062F";         // أحمد, alef with hamza above
const std::string kDecomposed = "\u0627\u0654\u062D\u0645\u062F"; // alef + combining hamza

// GetParam() names the engine for the run, so one test body states the promise for both engines.
// Databases come from open(), which notes their locations; reopen() then gives a second Storage on
// one of them, either after the first is closed or beside it.
class StorageContract : public ::testing::TestWithParam<harness::Engine> {
protected:
    // FAIL and GTEST_SKIP both return from SetUp, and GoogleTest then leaves out the test body, so
    // no test reaches open() for PostgreSQL without a cluster.
    void SetUp() override
    {
        if (GetParam() == harness::Engine::Postgres && !harness::UsingPostgres()) {
            // The presence of the variable is what counts, not its value. It turns a quiet skip
            // into a failure, so a run that is meant to cover PostgreSQL cannot pass without it.
            if (std::getenv("TAMREEN_TEST_REQUIRE_PG"))
                FAIL() << "PostgreSQL is required, but TAMREEN_TEST_PG_CLUSTER names no cluster";
            GTEST_SKIP() << "no PostgreSQL cluster named (TAMREEN_TEST_PG_CLUSTER)";
        }
    }
    // A fresh database of the engine under test, opened as the server opens it.
    std::unique_ptr<Storage> open(const std::string &name = "school.db")
    {
        const std::string location = harness::NewDatabaseOn(GetParam(), dir, name);
        // Noted in the order of the calls: in a test that opens "school.db" and then
        // "district.db", reopen(0) is the school and reopen(1) the district.
        locations.push_back(location);
        return OpenStorage(location);
    }
    // Makes no new database. The at() throws std::out_of_range when open() has not been called
    // that many times, instead of reading past the end.
    std::unique_ptr<Storage> reopen(size_t which = 0) { return OpenStorage(locations.at(which)); }

    // Outlives the storages of a test: they are locals of the body, closed before the fixture and
    // this member are destroyed.
    harness::TempDir dir;
    std::vector<std::string> locations;
};

// An upload with an attempt id (or without, as an older program sends it).
VerdictUpload verdict(int64_t student, CountKind kind, int skill, int co0, const std::string &id = {},
                      const std::string &entries = {})
{
    // The last braces leave the attempt at its defaults; the fields the tests care about are set
    // below by name. With an empty id the engine has to judge the upload by co0, with an id it
    // goes by the id.
    VerdictUpload u{student, kind, skill, co0, {}};
    u.attempt.id = id;
    u.attempt.exercise = "3 + 4";
    u.attempt.entries = entries;
    return u;
}

// The same number gives the same id, which is how the tests send a retry; different attempts in
// one database need different numbers. The number is padded to 32 hex digits, so attemptId(10) is
// thirty zeros and "0a".
std::string attemptId(int n)
{
    // 32 digits and the terminating zero.
    char id[33];
    std::snprintf(id, sizeof id, "%032x", n);
    return id;
}

// Two refusals are told apart. Taken means the same name once normalised, LooksLike a different
// text whose letters resemble a stored name.
TEST_P(StorageContract, ANameIsClaimedOnceWhateverItsSpellingOrLookAlike)
{
    auto storage = open();
    ASSERT_EQ(storage->createStudent("ali", "hash-ali", 1), NameClaim::Created);
    ASSERT_EQ(storage->createStudent(kDecomposed, "hash-ahmad", 2), NameClaim::Created);
    // The rows run in order on one database and build on each other. The teacher's look-alike is
    // Created because students and teachers are compared apart, and it is the very account that
    // the next row's dotless i then meets.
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
    // ASSERT ends the test here; with EXPECT the lines below would go on to read an empty
    // optional.
    ASSERT_TRUE(ali);
    // The refused claims carried "x", and the refused put carried half 2 as well, so the old hash
    // and half 1 show that neither way of claiming wrote over the account.
    EXPECT_EQ(ali->passwordHash, "hash-ali");
    EXPECT_EQ(ali->half, 1);
    // Resemblance blocks a claim but does not find an account: whoever types the Cyrillic letter
    // is not taken for "ali".
    EXPECT_FALSE(storage->findStudent("\u0430li"));
    const auto ahmad = storage->findStudent(kComposed);
    ASSERT_TRUE(ahmad);
    // The account was created from kDecomposed, so getting kComposed back shows that the name was
    // normalised when stored.
    EXPECT_EQ(ahmad->name, kComposed);
    // The two created at the start and "huda"; the five refused student claims added no row.
    EXPECT_EQ(storage->report().size(), 3u);
    // The teacher's own look-alike was refused, so the first spelling is the one stored.
    EXPECT_EQ(storage->findTeacher("\u0430li")->passwordHash, "x");
}

TEST_P(StorageContract, PutReplacesThePasswordAndHalfOfTheAccountTypedEitherWay)
{
    auto storage = open();
    ASSERT_EQ(storage->putStudent(kComposed, "old", 1), NameClaim::Created);
    // The decomposed spelling has to reach the account made with the composed one. Otherwise the
    // answer would be Created or LooksLike and the child's old password would stay in force.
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
    // The student of this name exists, so a search that mixed the two kinds of account would find
    // one here.
    EXPECT_FALSE(storage->findTeacher(kComposed));
}

TEST_P(StorageContract, AnAccountStoredBeforeNamesWereNormalisedIsFoundAsTyped)
{
    // A copy is taken as it stands: the way to a name stored in its decomposed form.
    auto storage = open();
    // createStudent and putStudent would compose the name first, so neither can set up this case.
    // importAll keeps the text as given.
    DatabaseContents old;
    old.students.push_back({kDecomposed, "hash-old", 1, {}, {}});
    old.teachers.push_back({"sa\u0301ra", "hash-teacher", {}, false, {}});
    storage->importAll(old, false);

    const auto typed = storage->findStudent(kDecomposed);
    ASSERT_TRUE(typed);
    // The name comes back in its stored form: finding the account does not rewrite it.
    EXPECT_EQ(typed->name, kDecomposed);
    EXPECT_EQ(typed->passwordHash, "hash-old");
    EXPECT_TRUE(storage->findTeacher("sa\u0301ra"));
    // The composed form is another text, and no account of that name was stored.
    EXPECT_FALSE(storage->findStudent(kComposed));
    // Still, it is the same name: it may not be claimed again.
    EXPECT_EQ(storage->createStudent(kComposed, "x", 1), NameClaim::LooksLike);
    // A put looks for the name as typed as well as composed. If it tried the composed form alone,
    // it would meet its own account as a look-alike, and the password of such an account could not
    // be changed.
    EXPECT_EQ(storage->putStudent(kDecomposed, "hash-new", 2), NameClaim::Updated);
    EXPECT_EQ(storage->findStudent(kDecomposed)->passwordHash, "hash-new");
}

// A count belongs to a student, a kind and a skill, and the skill is the index into the
// CountArray. The whole arrays are compared, so a write that landed at another index would show
// too.
TEST_P(StorageContract, CountsAreSetWholePerKindAndSkill)
{
    auto storage = open();
    storage->putStudent("ali", "h", 1);
    storage->putStudent("badr", "h", 1);
    const int64_t ali = storage->findStudent("ali")->id, badr = storage->findStudent("badr")->id;
    // A student with no stored counts reads as zeros, not as an error.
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
    // The sum gives an id that belongs to neither student. An unknown id also reads as zeros, so a
    // caller that must tell it from an idle student has to ask another way.
    EXPECT_EQ(storage->counts(ali + badr + 100, CountKind::Correct), CountArray{});
}

// Six threads share one Storage, as the handlers of a server do, so it has to order or retry its
// own writes; a busy database may not reach the caller as a StorageError.
TEST_P(StorageContract, WritesAtTheSameMomentAreAllStored)
{
    auto storage = open();
    constexpr int kStudents = 6, kSkills = 20;
    // Filled before the threads start and only read by them, so it needs no lock.
    std::vector<int64_t> ids;
    for (int i = 0; i < kStudents; ++i) {
        storage->putStudent("pupil" + std::to_string(i), "h", 1);
        ids.push_back(storage->findStudent("pupil" + std::to_string(i))->id);
    }
    // Several threads may raise it at once, hence atomic.
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < kStudents; ++i)
        writers.emplace_back([&, i] {
            for (int skill = 0; skill < kSkills; ++skill) {
                // An exception that leaves a thread's function ends the whole program, so it is
                // caught here and counted for the check after the join.
                try {
                    // The value tells who wrote it: student 3 at skill 7 stores 307. With fewer
                    // than 100 skills no two writes share a value, so one that landed in the wrong
                    // place is seen.
                    storage->storeCount(ids[i], CountKind::Correct, skill, 100 * i + skill);
                } catch (const StorageError &) {
                    ++failed;
                }
            }
        });
    // The counts may be read only after the join; before it some writes could still be on their
    // way.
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
    // A message that was never set reads as an empty text, while setting() tells a missing key
    // from an empty value: nothing here, an optional holding "" further down.
    EXPECT_EQ(storage->messageOfDay(), "");
    EXPECT_FALSE(storage->setting("anything"));
    storage->setMessageOfDay("مرحبا");
    // The second write replaces the first, and the angle brackets come back as they were. Storage
    // does not escape, so whoever puts the message into a page has to.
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
    // Written out of order on purpose, skill 28 before 20 and the two kinds of skill 20 apart, so
    // that a report in the order of writing, or with one row per stored count, would fail.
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
    // The report of one student has to agree with that student's row in the full report, down to
    // the times, since the same child may be shown from either.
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
    // Three stored counts make two rows: the 5 correct and 2 wrong of skill 20 share one, and
    // skill 28 has no stored wrong count, which reads as 0.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].skill, 20);
    EXPECT_EQ(z[0].correct, 5);
    EXPECT_EQ(z[0].wrong, 2);
    EXPECT_EQ(z[1].skill, 28);
    EXPECT_EQ(z[1].correct, 5);
    EXPECT_EQ(z[1].wrong, 0);
    // Checks the length of the text, 19 characters, and so catches fractions of a second or a time
    // zone that one engine might add.
    for (const auto &row : z)
        EXPECT_EQ(row.updatedAt.size(), std::string("YYYY-MM-DD HH:MM:SS").size()) << row.updatedAt;
    EXPECT_EQ(all[1].counts.at(0).wrong, 3);
    // A student without counts is still listed, with an empty list.
    EXPECT_TRUE(all[2].counts.empty());
    // An unknown student gives no report at all, unlike counts(), which gives zeros.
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
    // An exported count names its student instead of giving an id, because the ids of the other
    // database are its own.
    EXPECT_EQ(contents.counts[0].student, "huda");
    EXPECT_EQ(contents.counts[0].updatedAtUtc.size(), std::string("YYYY-MM-DD HH:MM:SS").size());

    auto district = open("district.db");
    const auto summary = district->importAll(contents, false);
    EXPECT_EQ(summary.students, 2u);
    EXPECT_EQ(summary.teachers, 1u);
    EXPECT_EQ(summary.counts, 1u);
    EXPECT_EQ(summary.settings, 1u);
    // Exported again from the target, so what is compared is what was stored there and not the
    // contents that were handed in.
    const auto copied = district->exportAll();
    EXPECT_EQ(copied.students.size(), 2u);
    EXPECT_EQ(copied.students[1].passwordHash, "hash-huda");
    EXPECT_EQ(copied.teachers.at(0).name, "teacher");
    ASSERT_EQ(copied.counts.size(), 1u);
    EXPECT_EQ(copied.counts[0].value, 6);
    // The time of the last change travels with the count; a copy does not make old work look new.
    EXPECT_EQ(copied.counts[0].updatedAtUtc, contents.counts[0].updatedAtUtc);
    EXPECT_EQ(district->messageOfDay(), "hello");
    EXPECT_EQ(district->studentReport(district->findStudent("huda")->id)->counts.at(0).wrong, 6);
}

TEST_P(StorageContract, ACopyKeepsSchoolsClassesTeachersPlacesAndTheItemLog)
{
    auto school = open("school.db");
    // school() and schoolClass() return the id of the place and make it if it is not there yet.
    const int64_t hope = school->school("مدرسة الأمل");
    const int64_t a = school->schoolClass(hope, "4A");
    school->putStudent("ali", "h", 1);
    const int64_t ali = school->findStudent("ali")->id;
    school->setStudentClass(ali, a);
    school->putTeacher("mona", "h");
    school->setTeacherPlace(school->findTeacher("mona")->id, hope, false, std::vector<int64_t>{a});
    // The wrong answer goes in before the right one, so the check on the copy for {false, true}
    // also shows that the order of the log survived.
    school->storeVerdict(verdict(ali, CountKind::Wrong, 20, 1, attemptId(1), "7"));
    school->storeVerdict(verdict(ali, CountKind::Correct, 20, 1, attemptId(2)));
    const auto contents = school->exportAll();
    ASSERT_EQ(contents.attempts.size(), 2u);
    EXPECT_EQ(contents.attempts[0].details.id, attemptId(1));
    EXPECT_EQ(contents.attempts[0].atUtc.size(), std::string("YYYY-MM-DD HH:MM:SS").size());

    auto district = open("district.db");
    const auto summary = district->importAll(contents, false);
    EXPECT_EQ(summary.attempts, 2u);
    // Looked up afresh, as are the teacher and the class below: ids from the school's database
    // mean nothing in this one.
    const int64_t copied = district->findStudent("ali")->id;
    const auto monas = district->teacherScope(district->findTeacher("mona")->id);
    ASSERT_EQ(district->report(monas).size(), 1u);
    EXPECT_EQ(district->report(monas)[0].className, "4A");
    // The code of a class is copied, not drawn again, so a code already handed out to children
    // still leads to their class.
    EXPECT_EQ(district->classCode(district->findClasses("4A").at(0).first), school->classCode(a));
    EXPECT_EQ(verdictsOnly(district->recentVerdicts(copied, 20, 12)), (std::vector<bool>{false, true}));
    // The copied attempts are in the sums the pages read, and a retry of one is known.
    const auto weeks = district->weeklyTallies(monas, 0);
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0].answers, 2);
    EXPECT_EQ(district->frequentWrongEntries(monas, 3).at(0).entries, "7");
    // The attempt ids came along with the log. A program that did not hear the answer before the
    // move can send its verdict again without its being counted twice.
    EXPECT_EQ(district->storeVerdict(verdict(copied, CountKind::Correct, 20, 1, attemptId(2))), VerdictOutcome::Repeat);
}

TEST_P(StorageContract, ACopyIsRefusedWholeWhenItWouldMeetAccountsAlreadyThere)
{
    auto target = open();
    target->putStudent("ali", "hash", 1);
    target->setMessageOfDay("the district's");
    // A setting both sides have, for the merge below: the target's own text has to win.
    DatabaseContents other;
    other.students.push_back({"sara", "hash-sara", 1, {}, {}});
    other.students.push_back({"\u0430li", "hash-a", 1, {}, {}}); // looks like the "ali" there
    other.counts.push_back({"sara", CountKind::Correct, 3, 1, ""});
    other.settings.emplace_back("message_of_day", "the school's");

    EXPECT_THROW(target->importAll(other, false), StorageError); // not empty, no merge
    // Merging is allowed now, so it is the look-alike that stops the copy. "sara" stands before it
    // in the list and would pass alone; her absence afterwards shows that a refused copy is undone
    // as a whole.
    EXPECT_THROW(target->importAll(other, true), StorageError);  // a look-alike
    EXPECT_FALSE(target->findStudent("sara"));

    // Takes the look-alike out, so that the one reason left for a refusal is the unnamed school.
    other.students.pop_back();
    // Two schools that were each the default one are never made one school...
    EXPECT_THROW(target->importAll(other, true), StorageError);
    EXPECT_FALSE(target->findStudent("sara"));
    // ...the copy comes as a school of its own.
    other.students[0].school = "مدرسة الأمل";
    const auto merged = target->importAll(other, true);
    EXPECT_EQ(merged.students, 1u);
    EXPECT_EQ(merged.counts, 1u);
    // The clashing message is not an error in a merge: it is reported as kept, and the target's
    // text stands.
    EXPECT_EQ(merged.settingsKept, 1u);
    EXPECT_EQ(target->messageOfDay(), "the district's");
    EXPECT_EQ(target->counts(target->findStudent("sara")->id, CountKind::Correct)[3], 1);

    DatabaseContents orphan;
    orphan.counts.push_back({"nobody", CountKind::Correct, 3, 1, ""});
    // A count whose student is in neither the copy nor the target has no account to go to. It is
    // refused instead of being dropped silently.
    EXPECT_THROW(target->importAll(orphan, true), StorageError);
}

TEST_P(StorageContract, AnOpenedDatabaseKeepsWhatItHoldsAndItsSchema)
{
    auto first = open();
    first->putStudent("ali", "hash", 1);
    first->storeCount(first->findStudent("ali")->id, CountKind::Correct, 5, 3);
    // Closes the first storage, so the next one has to read what is really in the database.
    first.reset();
    auto again = reopen();
    EXPECT_EQ(again->counts(again->findStudent("ali")->id, CountKind::Correct)[5], 3);
    // Two storages on one database at once (two servers) see each other's writes.
    auto other = reopen();
    other->putStudent("badr", "hash", 2);
    // "again" was open before "badr" was written through the other storage, so an answer from a
    // list of accounts kept in memory at opening would miss him.
    EXPECT_EQ(again->findStudent("badr")->half, 2);
    EXPECT_EQ(again->createStudent("badr", "x", 1), NameClaim::Taken);
}

// An upload with an id is judged by the id alone. Without one co0 is compared with the stored
// count: one more is stored, an equal one is a repeat, and the rest are refused.
TEST_P(StorageContract, ACountGrowsByOneVerdictAndARetryChangesNothing)
{
    auto storage = open();
    storage->putStudent("ali", "h", 1);
    const int64_t ali = storage->findStudent("ali")->id;
    const auto C = CountKind::Correct, W = CountKind::Wrong;
    // The counts run on from row to row. Two attempts with ids bring skill 20 to 2, so co0 3
    // without an id is the next one and is stored; 3 again is a repeat, while 5 and 0 fit neither
    // and leave the count at 3.
    struct Case {
        const char *what;
        VerdictUpload upload;
        VerdictOutcome outcome;
        int correct, wrong; // skill 20's counts after it
    } cases[] = {
        {"a new attempt", verdict(ali, C, 20, 1, attemptId(1)), VerdictOutcome::Stored, 1, 0},
        {"the same attempt again", verdict(ali, C, 20, 1, attemptId(1)), VerdictOutcome::Repeat, 1, 0},
        {"a new attempt, whatever co0 says", verdict(ali, C, 20, 90, attemptId(2)), VerdictOutcome::Stored, 2, 0},
        {"no id, the next count", verdict(ali, C, 20, 3), VerdictOutcome::Stored, 3, 0},
        {"no id, the same count", verdict(ali, C, 20, 3), VerdictOutcome::Repeat, 3, 0},
        {"no id, a count that jumps", verdict(ali, C, 20, 5), VerdictOutcome::Refused, 3, 0},
        {"no id, a count that falls", verdict(ali, C, 20, 0), VerdictOutcome::Refused, 3, 0},
        {"a wrong answer", verdict(ali, W, 20, 1, attemptId(3), "8"), VerdictOutcome::Stored, 3, 1},
        {"its id again, now as correct", verdict(ali, C, 20, 4, attemptId(3)), VerdictOutcome::Repeat, 3, 1},
    };
    // Both kinds are read after each row, so a verdict that raised the wrong one would be seen at
    // once.
    for (const auto &c : cases) {
        EXPECT_EQ(storage->storeVerdict(c.upload), c.outcome) << c.what;
        EXPECT_EQ(storage->counts(ali, C)[20], c.correct) << c.what;
        EXPECT_EQ(storage->counts(ali, W)[20], c.wrong) << c.what;
    }
    // One attempt per stored verdict, oldest first; nothing of the refused ones.
    EXPECT_EQ(verdictsOnly(storage->recentVerdicts(ali, 20, 12)), (std::vector<bool>{true, true, true, false}));
    // The limit keeps the newest two, but they still come oldest first.
    EXPECT_EQ(verdictsOnly(storage->recentVerdicts(ali, 20, 2)), (std::vector<bool>{true, false}));
    EXPECT_TRUE(storage->recentVerdicts(ali, 21, 12).empty());
    // Four attempts are stored and three asked for. This list runs the other way from
    // recentVerdicts, so its first entry is the wrong answer.
    const auto attempts = storage->studentAttempts(ali, 3);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_FALSE(attempts[0].correct); // newest first
    EXPECT_EQ(attempts[0].entries, "8");
    EXPECT_EQ(attempts[0].exercise, "3 + 4");
    EXPECT_EQ(attempts[0].at.size(), std::string("YYYY-MM-DD HH:MM:SS").size());

    // At the top of its range a count stays there; the verdict is still kept.
    storage->storeCount(ali, C, 30, kMaxCount);
    EXPECT_EQ(storage->storeVerdict(verdict(ali, C, 30, 1, attemptId(4))), VerdictOutcome::Stored);
    EXPECT_EQ(storage->counts(ali, C)[30], kMaxCount);
    EXPECT_EQ(storage->recentVerdicts(ali, 30, 12).size(), 1u);

    // What the child had seen of the worked solution comes back with each verdict.
    VerdictUpload afterTheAnswer = verdict(ali, C, 31, 1, attemptId(5));
    afterTheAnswer.attempt.solutionSeen = 2;
    // Sent first although its id is the higher one: the order of the list below follows the
    // storing, not the id.
    ASSERT_EQ(storage->storeVerdict(verdict(ali, W, 31, 1, attemptId(6))), VerdictOutcome::Stored);
    ASSERT_EQ(storage->storeVerdict(afterTheAnswer), VerdictOutcome::Stored);
    EXPECT_EQ(storage->recentVerdicts(ali, 31, 12), (std::vector<RecentVerdict>{{false, 0}, {true, 2}}));
}

TEST_P(StorageContract, VerdictsArrivingTogetherThroughTwoServersAreEachCountedOnce)
{
    auto first = open();
    auto second = reopen();
    first->putStudent("ali", "h", 1);
    const int64_t ali = first->findStudent("ali")->id;
    constexpr int kThreads = 6, kEach = 15;
    std::atomic<int> failed{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            // Even threads send first through one storage and odd ones through the other, so both
            // take new verdicts and retries at the same time.
            Storage &through = t % 2 ? *second : *first;
            for (int i = 0; i < kEach; ++i) {
                // Each verdict sent twice, the second as a retry through the other server.
                const auto u = verdict(ali, CountKind::Correct, 40, 1, attemptId(t * 100 + i));
                try {
                    through.storeVerdict(u);
                    (t % 2 ? *first : *second).storeVerdict(u);
                } catch (const StorageError &) {
                    ++failed;
                }
            }
        });
    for (auto &t : senders)
        t.join();
    EXPECT_EQ(failed.load(), 0);
    // 6 threads with 15 verdicts make 90, although 180 uploads were sent. A lost update would give
    // fewer, a retry counted again more.
    EXPECT_EQ(first->counts(ali, CountKind::Correct)[40], kThreads * kEach);
    // The limit of 1000 lies well above the 90 expected, so it cannot hide a double entry.
    EXPECT_EQ(second->recentVerdicts(ali, 40, 1000).size(), static_cast<size_t>(kThreads * kEach));
    // The weekly sums are checked too, because they must agree with the count and the log even
    // when verdicts arrive together. The empty scope goes with a student's id here; with a scope
    // and 0 the sums cover the children in that scope.
    const auto weeks = first->weeklyTallies({}, ali);
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0].answers, kThreads * kEach);
    EXPECT_EQ(weeks[0].correct, kThreads * kEach);
}

TEST_P(StorageContract, ATeacherSeesTheClassesTaughtAndAHeadTheWholeSchool)
{
    auto storage = open();
    const int64_t hope = storage->school("مدرسة الأمل"), other = storage->school("مدرسة النور");
    EXPECT_EQ(storage->school("مدرسة الأمل"), hope); // found, not made again
    const int64_t a = storage->schoolClass(hope, "4A"), b = storage->schoolClass(hope, "4B");
    // The same class name in another school is a class of its own, which is why findClasses
    // returns two.
    const int64_t c = storage->schoolClass(other, "4A");
    EXPECT_EQ(storage->schoolClass(hope, "4A"), a);
    EXPECT_EQ(storage->findClasses("4A").size(), 2u);
    EXPECT_EQ(storage->classCode(a).size(), 8u);
    EXPECT_NE(storage->classCode(a), storage->classCode(b));
    EXPECT_EQ(storage->classByCode(storage->classCode(b)), std::optional<int64_t>(b));
    // Eight characters, as long as a real code, so the length alone does not rule it out.
    EXPECT_FALSE(storage->classByCode("nosuchcd"));
    EXPECT_FALSE(storage->classByCode(""));

    // Makes a child in class k with one wrong answer. The student's id doubles as the attempt
    // number, which keeps the attempts apart, and the same entry "12" everywhere lets the sums
    // below show whose answers were counted.
    const auto pupil = [&](const std::string &name, int64_t k) {
        storage->putStudent(name, "h", 1);
        const int64_t id = storage->findStudent(name)->id;
        storage->setStudentClass(id, k);
        storage->storeVerdict(verdict(id, CountKind::Wrong, 20, 1, attemptId(static_cast<int>(id)), "12"));
        return id;
    };
    const int64_t inA = pupil("amal", a), inB = pupil("badr", b), inC = pupil("camil", c);
    storage->putTeacher("mona", "h");
    storage->putTeacher("huda", "h");
    const int64_t mona = storage->findTeacher("mona")->id, huda = storage->findTeacher("huda")->id;
    storage->setTeacherPlace(mona, hope, false, std::vector<int64_t>{a});
    // A head needs no classes listed: the school alone gives the scope.
    storage->setTeacherPlace(huda, hope, true, std::vector<int64_t>{});

    const auto names = [](const std::vector<StudentReport> &rows) {
        std::vector<std::string> out;
        for (const auto &r : rows)
            out.push_back(r.name + "/" + r.className);
        return out;
    };
    const TeacherScope monas = storage->teacherScope(mona), hudas = storage->teacherScope(huda);
    EXPECT_EQ(monas.schoolId, hope);
    EXPECT_FALSE(monas.head);
    EXPECT_TRUE(hudas.head);
    EXPECT_EQ(names(storage->report(monas)), (std::vector<std::string>{"amal/4A"}));
    EXPECT_EQ(names(storage->report(hudas)), (std::vector<std::string>{"amal/4A", "badr/4B"}));
    EXPECT_TRUE(storage->studentReport(monas, inA));
    // A child outside the scope gets the same answer as one who does not exist, even though the id
    // is a real one.
    EXPECT_FALSE(storage->studentReport(monas, inB));
    EXPECT_FALSE(storage->studentReport(hudas, inC));
    EXPECT_EQ(storage->studentReport(hudas, inB)->className, "4B");

    // The class's sums and wrong entries count the children in the scope only.
    const auto wrong = storage->frequentWrongEntries(hudas, 3);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].entries, "12");
    // Three children typed "12", but camil is at the other school, so the head's number is 2.
    EXPECT_EQ(wrong[0].children, 2);
    const auto weeks = storage->weeklyTallies(monas, 0);
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0].answers, 1);
    EXPECT_EQ(weeks[0].correct, 0);

    // A new teacher of a new database teaches its default class; a new student joins it.
    auto fresh = open("fresh.db");
    fresh->putTeacher("sami", "h");
    fresh->putStudent("dana", "h", 2);
    const auto samis = fresh->teacherScope(fresh->findTeacher("sami")->id);
    ASSERT_EQ(fresh->report(samis).size(), 1u);
    EXPECT_EQ(fresh->report(samis)[0].name, "dana");
    EXPECT_EQ(fresh->defaultClass(), *fresh->classByCode(fresh->classCode(fresh->defaultClass())));
}

TEST_P(StorageContract, ResetsLowerCountsAndDeletingAStudentTakesEverything)
{
    auto storage = open();
    storage->putStudent("ali", "h", 1);
    storage->putStudent("badr", "h", 1);
    const int64_t ali = storage->findStudent("ali")->id, badr = storage->findStudent("badr")->id;
    // i is at once the count after the verdict and part of the attempt id; the offsets 10 and 20
    // keep the nine ids apart.
    for (int i = 1; i <= 3; ++i) {
        storage->storeVerdict(verdict(ali, CountKind::Correct, 20, i, attemptId(i)));
        storage->storeVerdict(verdict(ali, CountKind::Wrong, 21, i, attemptId(10 + i), "x"));
        storage->storeVerdict(verdict(badr, CountKind::Correct, 20, i, attemptId(20 + i)));
    }
    // The result is the number of counts that were lowered, not the sum taken off: skill 21 had
    // one count above 0, the 3 wrong answers.
    EXPECT_EQ(storage->resetCounts(ali, 21), 1);
    EXPECT_EQ(storage->counts(ali, CountKind::Wrong)[21], 0);
    EXPECT_EQ(storage->counts(ali, CountKind::Correct)[20], 3);
    // -1 stands for all skills.
    EXPECT_EQ(storage->resetCounts(ali, -1), 1); // only the one still above 0
    EXPECT_EQ(storage->resetCounts(ali, -1), 0);
    // After a reset the count grows from 0 again; the attempts stay.
    EXPECT_EQ(storage->storeVerdict(verdict(ali, CountKind::Correct, 20, 1)), VerdictOutcome::Stored);
    // The three from before the reset and the new one.
    EXPECT_EQ(storage->recentVerdicts(ali, 20, 12).size(), 4u);

    EXPECT_TRUE(storage->deleteStudent(ali));
    // The second call finds nothing to delete and says so with false instead of an error.
    EXPECT_FALSE(storage->deleteStudent(ali));
    EXPECT_FALSE(storage->findStudent("ali"));
    EXPECT_TRUE(storage->recentVerdicts(ali, 20, 12).empty());
    EXPECT_TRUE(storage->studentAttempts(ali, 5).empty());
    EXPECT_TRUE(storage->weeklyTallies({}, ali).empty());
    EXPECT_EQ(storage->counts(ali, CountKind::Correct), CountArray{});
    // Badr worked at the same skill, so a delete that went by skill and not by student would show
    // here.
    EXPECT_EQ(storage->counts(badr, CountKind::Correct)[20], 3);
    EXPECT_EQ(storage->recentVerdicts(badr, 20, 12).size(), 3u);
}

TEST_P(StorageContract, OldAttemptsArePrunedInBatchesAndRecentOnesKept)
{
    auto storage = open();
    // storeVerdict takes no time of its own, so old attempts have to come in through a copy, which
    // carries theirs.
    DatabaseContents old;
    old.students.push_back({"ali", "h", 1, "مدرسة الأمل", "4A"});
    // Five attempts on five days; i + 1 stays a single digit, which the "0" before it relies on.
    for (int i = 0; i < 5; ++i)
        old.attempts.push_back({"ali", 20, i % 2 == 0, "2020-03-0" + std::to_string(i + 1) + " 10:00:00",
                                {attemptId(i), "1 + 1", "2", 0}});
    storage->importAll(old, false);
    const int64_t ali = storage->findStudent("ali")->id;
    storage->storeVerdict(verdict(ali, CountKind::Correct, 20, 1, attemptId(99)));
    EXPECT_EQ(storage->recentVerdicts(ali, 20, 12).size(), 6u);
    // The second argument caps how many go in one call: the five old attempts leave as 2, 2 and 1,
    // and then 0 tells the caller that nothing is left to do.
    EXPECT_EQ(storage->pruneAttempts(30, 2), 2);
    EXPECT_EQ(storage->pruneAttempts(30, 2), 2);
    EXPECT_EQ(storage->pruneAttempts(30, 2), 1);
    EXPECT_EQ(storage->pruneAttempts(30, 2), 0);
    // The one attempt made during the test outlasts the pruning.
    EXPECT_EQ(verdictsOnly(storage->recentVerdicts(ali, 20, 12)), (std::vector<bool>{true}));
}

// Built without PostgreSQL, that engine is not listed at all. Built with it but run without a
// cluster, its tests are listed and end in SetUp.
std::vector<harness::Engine> engines()
{
#ifdef TAMREEN_WITH_POSTGRESQL
    return {harness::Engine::Sqlite, harness::Engine::Postgres};
#else
    return {harness::Engine::Sqlite};
#endif
}

// The function gives the last part of each test's name, which GoogleTest allows to hold only
// letters, digits and underscores and wants different for each engine; without it the tests would
// be numbered.
INSTANTIATE_TEST_SUITE_P(Engines, StorageContract, ::testing::ValuesIn(engines()),
                         [](const auto &info) {
                             return info.param == harness::Engine::Sqlite ? std::string("sqlite")
                                                                          : std::string("postgresql");
                         });

} // namespace
